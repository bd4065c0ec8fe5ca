#include "book/colourswatch.h"

#include "core/errorreport.h"

#include <QMouseEvent>
#include <QPainter>

ColourSwatch::ColourSwatch(QWidget *parent) : QWidget(parent) {}

void ColourSwatch::setColour(TColor colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(toRgb(m_colour)));
    painter.drawEllipse(rect());
}

void ColourSwatch::mouseDown(QMouseEvent *event)
{
    if (!OnMouseDown)
        return;
    const QPoint p = event->position().toPoint();
    ErrorReport::guard([&] { OnMouseDown(event->button(), p.x(), p.y()); });
}

void ColourSwatch::mousePressEvent(QMouseEvent *event)
{
    mouseDown(event);
}

void ColourSwatch::mouseDoubleClickEvent(QMouseEvent *event)
{
    mouseDown(event);
}
