// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawings.h"
#include "shapes.h"

#include <cmath>

using namespace Shapes;

// One layer of the tutu seen from the front: it flares from the waist at y = top
// (half width topHalf) to a hem of `frills` scallops at y = hem (half width
// hemHalf), centred on x = cx. Folds run from the waist to where scallops meet.
static void tutuLayer(LineDrawing &d, qreal cx, qreal top, qreal hem, qreal topHalf, qreal hemHalf, int frills)
{
    QPainterPath p;
    p.moveTo(cx - topHalf, top);
    p.quadTo(cx, top + 10, cx + topHalf, top);
    p.lineTo(cx + hemHalf, hem);
    const qreal step = 2 * hemHalf / frills;
    for (int i = 0; i < frills; ++i) {
        const qreal x = cx + hemHalf - i * step;
        p.quadTo(x - step / 2, hem + step * 0.7, x - step, hem);
    }
    p.closeSubpath();
    d.area(p);
    for (int i = 1; i < frills; ++i) {
        const qreal hx = cx - hemHalf + i * step;
        const qreal tx = cx - topHalf + i * 2 * topHalf / frills;
        d.line(curve({{tx, top + 8}, {(tx + hx) / 2, (top + hem) / 2}, {hx, hem - 1}}), LineDrawing::ThinPen);
    }
}

// A five-pointed star.
static QPainterPath star(QPointF c, qreal r)
{
    QList<QPointF> corners;
    for (int i = 0; i < 10; ++i) {
        const qreal a = i * M_PI / 5 - M_PI / 2;
        const qreal k = (i % 2) ? 0.45 : 1.0;
        corners.append(c + QPointF(r * k * std::cos(a), r * k * std::sin(a)));
    }
    return polygon(corners);
}

void drawHippo(LineDrawing &d)
{
    // Stage floor and stars.
    d.area(polygon({{-10, 428}, {470, 428}, {470, 470}, {-10, 470}}));
    d.area(star({56, 70}, 26));
    d.area(star({400, 90}, 22));
    d.area(star({60, 300}, 20));
    d.area(star({404, 300}, 24));

    // Legs on tiptoe, body.
    d.area(roundRect(QRectF(184, 320, 36, 100), 14));
    d.area(roundRect(QRectF(240, 320, 36, 100), 14));
    d.area(ellipse({200, 424}, 26, 11));
    d.area(ellipse({260, 424}, 26, 11));
    d.area(ellipse({230, 268}, 92, 86));
    d.area(ellipse({230, 286}, 50, 44));

    // The tutu in two layers round the waist, and its waistband.
    tutuLayer(d, 230, 300, 366, 92, 172, 9);
    tutuLayer(d, 230, 300, 346, 90, 140, 7);
    d.area(roundRect(QRectF(140, 290, 180, 20), 10));

    // Arms raised in a ring above the head.
    d.area(thick(curve({{164, 230}, {118, 170}, {138, 104}, {196, 66}}), 30));
    d.area(thick(curve({{296, 230}, {342, 170}, {322, 104}, {264, 66}}), 30));
    d.area(circle({206, 62}, 18));
    d.area(circle({254, 62}, 18));

    // Ears, head, eyes, big muzzle with nostrils and a smile.
    d.area(ellipse({186, 112}, 14, 18, -20));
    d.area(ellipse({274, 112}, 14, 18, 20));
    d.area(ellipse({230, 150}, 60, 50));
    d.area(ellipse({210, 124}, 14, 16));
    d.area(ellipse({250, 124}, 14, 16));
    d.solid(circle({212, 128}, 6));
    d.solid(circle({248, 128}, 6));
    d.area(ellipse({230, 188}, 74, 42));
    d.solid(ellipse({206, 172}, 6, 8, -15));
    d.solid(ellipse({254, 172}, 6, 8, 15));
    d.line(curve({{196, 200}, {230, 214}, {264, 200}}));
}
