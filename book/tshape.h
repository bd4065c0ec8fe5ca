#pragma once

#include "core/tcolor.h"

#include <QWidget>

#include <functional>

// An ellipse that fills the control's rectangle, painted in the brush colour
// with no outline. A press of any mouse button anywhere in the rectangle, the
// corners outside the ellipse included, calls OnMouseDown inside
// ErrorReport::guard; so does the second press of a double click.
class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint brushColor READ brushColor WRITE setBrushColor)

public:
    explicit TShape(QWidget *parent = nullptr);

    TColor brushColor() const { return m_brushColor; }
    void setBrushColor(TColor colour);

    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void mouseDown(QMouseEvent *event);

    TColor m_brushColor = clWhite;
};
