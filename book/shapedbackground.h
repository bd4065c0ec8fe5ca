#pragma once

#include "controls/pictureview.h"

// The background of a shaped window. Placed on a window, it makes that window
// frameless, covers its client area (following its size) and draws its picture
// unscaled at the top-left corner. Its stored shape (shapeResource), set while
// the window is built, becomes the shape of the window: only the shape is drawn
// and receives the mouse, clicks elsewhere reach the windows below. A left
// press on it lets the window system move the window with the pointer; other
// buttons do nothing.
class ShapedBackground : public PictureView {
    Q_OBJECT
    Q_PROPERTY(QString shapeResource READ shapeResource WRITE setShapeResource)

public:
    explicit ShapedBackground(QWidget *parent = nullptr);

    // The stored shape (length, then the rectangle list) in a resource file.
    // A stored length of 0 leaves the window rectangular. Damaged data is
    // reported through the error report and leaves the window rectangular too.
    QString shapeResource() const { return m_shapeResource; }
    void setShapeResource(const QString &resource);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_shapeResource;
};
