// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "book/colourswatch.h"

#include <QPainter>

ColourSwatch::ColourSwatch(QWidget *parent) : QWidget(parent) {}

void ColourSwatch::setColour(TColor colour)
{
    // An unchanged colour schedules no repaint.
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    // TColor keeps red in its low byte (0x0000FF is red), the reverse of QRgb, so the value is
    // converted before QColor takes it.
    painter.setBrush(QColor(toRgb(m_colour)));
    painter.drawEllipse(rect());
}

void ColourSwatch::mousePressEvent(QMouseEvent *)
{
    emit pressed();
}

void ColourSwatch::mouseDoubleClickEvent(QMouseEvent *)
{
    emit pressed();
}
