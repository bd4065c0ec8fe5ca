// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawings.h"
#include "scenery.h"
#include "shapes.h"

using namespace Shapes;

// A square sail hanging from a yard along the top of r, bellied by the wind.
static void sail(LineDrawing &d, const QRectF &r)
{
    const qreal belly = r.width() * 0.14;
    QPainterPath p;
    p.moveTo(r.topLeft());
    p.lineTo(r.topRight());
    p.quadTo(r.right() + belly, r.center().y(), r.right(), r.bottom());
    p.quadTo(r.center().x(), r.bottom() + belly * 1.5, r.left(), r.bottom());
    p.quadTo(r.left() + belly, r.center().y(), r.left(), r.top());
    p.closeSubpath();
    d.area(p);
    d.area(roundRect(QRectF(r.left() - 10, r.top() - 5, r.width() + 20, 10), 5));
}

// A band of sea from the wave line at y down to the bottom of the page.
static QPainterPath sea(qreal y, qreal height, qreal phase)
{
    QList<QPointF> crest;
    for (int i = -1; i <= 10; ++i)
        crest.append({i * 52.0 + phase, y + ((i % 2) ? height : 0)});
    QPainterPath p = curve(crest);
    p.lineTo(480, 480);
    p.lineTo(-60, 480);
    p.closeSubpath();
    return p;
}

void drawSailingShip(LineDrawing &d)
{
    // Sun and a cloud, two gulls.
    Scenery::sun(d, {404, 56}, 30);
    d.area(blob({{24, 96}, {40, 70}, {70, 70}, {86, 50}, {118, 56}, {126, 82}, {100, 104}, {50, 108}}));
    d.line(curve({{300, 40}, {312, 30}, {324, 42}}));
    d.line(curve({{324, 42}, {336, 30}, {348, 40}}));
    d.line(curve({{60, 150}, {70, 142}, {80, 152}}));
    d.line(curve({{80, 152}, {90, 142}, {100, 150}}));

    // Bowsprit and jib, masts with their pennants, then the sails.
    d.area(thick(polyline({{380, 284}, {450, 252}}), 10));
    d.area(polygon({{324, 100}, {446, 250}, {366, 262}}));
    d.area(polygon({{200, 50}, {230, 60}, {200, 70}}));
    d.area(polygon({{324, 84}, {350, 92}, {324, 100}}));
    d.area(roundRect(QRectF(188, 46, 12, 262), 4));
    d.area(roundRect(QRectF(312, 80, 12, 228), 4));
    sail(d, QRectF(152, 86, 84, 66));
    sail(d, QRectF(130, 172, 128, 96));
    sail(d, QRectF(286, 118, 64, 54));
    sail(d, QRectF(272, 192, 92, 76));

    // Hull with a stripe and portholes.
    QPainterPath hull;
    hull.moveTo(58, 284);
    hull.lineTo(410, 284);
    hull.quadTo(392, 350, 360, 372);
    hull.lineTo(120, 372);
    hull.quadTo(80, 340, 58, 284);
    hull.closeSubpath();
    d.area(hull);
    d.line(curve({{70, 312}, {240, 316}, {400, 312}}));
    for (qreal x : {130.0, 190.0, 250.0, 310.0})
        d.area(circle({x, 342}, 12));
    d.area(roundRect(QRectF(50, 276, 366, 12), 5));

    // The sea in front of the hull, in three bands.
    d.area(sea(356, 18, -20));
    d.line(curve({{-20, 402}, {40, 392}, {100, 404}, {160, 394}, {220, 404}, {280, 394}, {340, 404}, {400, 394}, {480, 402}}));
    d.line(curve({{-20, 440}, {50, 430}, {120, 442}, {190, 432}, {260, 442}, {330, 432}, {400, 442}, {480, 434}}));
}
