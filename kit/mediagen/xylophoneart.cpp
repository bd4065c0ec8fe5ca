// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xylophoneart.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

// Paints the xylophone from back to front: rails, bars with their nails, then mallets, so each
// part covers what was drawn before it. All coordinates below are in the 100 x 100 square; the
// painter's transform carries them into the box, and the caller's painter state is saved first and
// restored at the end.
void XylophoneArt::draw(QPainter &painter, const QRectF &box)
{
    // Laid out in a 100 x 100 square, then scaled into the box.
    const qreal side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Moves first and scales second, so that the offset counts in the box's own units: a 300 x 200
    // box at (0, 0) has side 200, origin (50, 0) and scale 2.
    painter.translate(box.center() - QPointF(side / 2, side / 2));
    painter.scale(side / 100, side / 100);

    const QColor outline(70, 45, 30);
    const std::array<QColor, 8> bars = {QColor(235, 60, 60), QColor(250, 140, 40), QColor(250, 210, 40),
                                        QColor(110, 200, 70), QColor(40, 190, 170), QColor(60, 130, 230),
                                        QColor(110, 90, 210), QColor(190, 80, 200)};

    // The frame: two wooden rails that come closer towards the short bars.
    painter.setPen(QPen(outline, 1.2));
    painter.setBrush(QColor(190, 130, 70));
    for (const qreal offset : {0.0, 1.0}) {
        QPainterPath rail;
        // The upper rail runs from 28 down to 38, the lower from 72 up to 62.
        const qreal yLeft = 28 + offset * 44, yRight = 38 + offset * 24;
        rail.moveTo(4, yLeft - 3);
        rail.lineTo(96, yRight - 3);
        rail.lineTo(96, yRight + 3);
        rail.lineTo(4, yLeft + 3);
        rail.closeSubpath();
        painter.drawPath(rail);
    }

    // The bars, long to short, each held by a nail on either rail.
    const qreal barWidth = 9.0, gap = 2.2;
    for (int i = 0; i < 8; ++i) {
        const qreal x = 7 + i * (barWidth + gap);
        const qreal middle = 50 - i * 0.6;
        const qreal half = 27 - i * 2.1;
        painter.setPen(QPen(bars[i].darker(150), 1.2));
        painter.setBrush(bars[i]);
        painter.drawRoundedRect(QRectF(x, middle - half, barWidth, 2 * half), 2.5, 2.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 110));
        painter.drawRoundedRect(QRectF(x + 1.5, middle - half + 2, 2.2, 2 * half - 4), 1.1, 1.1);
        painter.setBrush(QColor(200, 200, 210));
        for (const qreal t : {0.0, 1.0}) {
            // The height of the rail's centre line at the middle of the bar, 92 being the rail's
            // length from 4 to 96. The numbers repeat those of the rails above, so change both
            // together.
            const qreal railY = (28 + t * 44) + (x + barWidth / 2 - 4) / 92 * ((38 + t * 24) - (28 + t * 44));
            painter.drawEllipse(QPointF(x + barWidth / 2, railY), 1.4, 1.4);
        }
    }

    // Two mallets crossing over the bars.
    for (const qreal direction : {-1.0, 1.0}) {
        // The heads lie at x 34 and 66, their grips on the opposite sides at 80 and 20, which
        // makes the shafts cross at x = 50.
        const QPointF head(50 + direction * 16, 82);
        const QPointF grip(50 - direction * 30, 99);
        painter.setPen(QPen(QColor(150, 100, 55), 2.4, Qt::SolidLine, Qt::RoundCap));
        // The shaft comes before the head, which hides its end.
        painter.drawLine(grip, head);
        painter.setPen(QPen(QColor(150, 20, 30), 1));
        painter.setBrush(QColor(225, 40, 50));
        painter.drawEllipse(head, 5, 5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 150));
        painter.drawEllipse(head + QPointF(-1.6, -1.6), 1.6, 1.6);
    }
    painter.restore();
}
