#pragma once

#include "controls/timage.h"

// The background of a shaped window. Placed on a window, it makes that window
// frameless, covers its client area (following its size) and draws its picture
// unscaled at the top-left corner. Its stored shape (mask2Resource), set while
// the window is built, becomes the shape of the window: only the shape is drawn
// and receives the mouse, clicks elsewhere reach the windows below. A left
// press on it lets the window system move the window with the pointer; other
// buttons do nothing.
class TCoolForm : public TImage {
    Q_OBJECT
    Q_PROPERTY(QString mask2Resource READ mask2Resource WRITE setMask2Resource)

public:
    explicit TCoolForm(QWidget *parent = nullptr);

    // The stored shape (length, then the rectangle list) in a resource file.
    // A stored length of 0 leaves the window rectangular. Damaged data is
    // reported through the error report and leaves the window rectangular too.
    QString mask2Resource() const { return m_mask2Resource; }
    void setMask2Resource(const QString &resource);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_mask2Resource;
};
