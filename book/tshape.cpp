/*
 * Paints an ellipse in a settable colour and sends both kinds of press event through mouseDown()
 * to the callback its owner assigns.
 */
#include "book/tshape.h"

#include "core/errorreport.h"

#include <QMouseEvent>
#include <QPainter>

TShape::TShape(QWidget *parent) : QWidget(parent) {}

void TShape::setBrushColor(TColor colour)
{
    if (colour == m_brushColor)
        return;
    m_brushColor = colour;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(TColorToRgb(m_brushColor)));
    painter.drawEllipse(rect());
}

void TShape::mouseDown(QMouseEvent *event)
{
    // Calling an empty std::function throws std::bad_function_call, so a press with no handler
    // assigned ends here.
    if (!OnMouseDown)
        return;
    const QPoint p = event->position().toPoint();
    ErrorReport::guard([&] { OnMouseDown(event->button(), p.x(), p.y()); });
}

void TShape::mousePressEvent(QMouseEvent *event)
{
    mouseDown(event);
}

void TShape::mouseDoubleClickEvent(QMouseEvent *event)
{
    mouseDown(event);
}
