// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawings.h"
#include "scenery.h"
#include "shapes.h"

using namespace Shapes;

static void bird(LineDrawing &d)
{
    // Tail, legs on the perch, body, wing, head facing the house.
    d.area(polygon({{372, 214}, {412, 236}, {404, 246}, {366, 232}}));
    d.line(polyline({{344, 226}, {342, 246}}));
    d.line(polyline({{358, 228}, {358, 246}}));
    d.area(ellipse({352, 206}, 34, 26, 12));
    d.area(ellipse({358, 206}, 20, 12, 20));
    d.area(polygon({{316, 174}, {298, 184}, {318, 190}}));
    d.area(circle({330, 178}, 19));
    d.solid(circle({324, 174}, 4.5));
}

void drawBirdhouse(LineDrawing &d)
{
    Scenery::sun(d, {400, 60}, 28);
    d.area(Scenery::cloud({92, 60}, 120));

    // Grass with a few tufts, the post standing in it.
    d.area(roundRect(QRectF(212, 250, 36, 200), 4));
    d.area(curve({{-10, 430}, {120, 424}, {340, 432}, {470, 424}})
               .united(polygon({{-10, 430}, {470, 424}, {470, 470}, {-10, 470}})));
    for (qreal x : {40.0, 150.0, 300.0, 410.0})
        d.line(polyline({{x - 10, 416}, {x - 4, 432}, {x, 410}, {x + 4, 432}, {x + 10, 416}}));
    d.area(polygon({{212, 440}, {212, 424}, {248, 424}, {248, 440}}));

    // The house: front, roof, hole and base board.
    d.area(polygon({{160, 146}, {230, 90}, {300, 146}, {300, 282}, {160, 282}}));
    d.area(thick(polyline({{138, 162}, {230, 82}, {322, 162}}), 20));
    d.solid(circle({230, 190}, 24));
    d.area(roundRect(QRectF(148, 280, 164, 16), 5));
    // The perch, a stick out to the side, and the bird sitting on it.
    d.area(roundRect(QRectF(296, 244, 100, 12), 6));
    QTransform larger;
    larger.translate(350, 246);
    larger.scale(1.3, 1.3);
    larger.translate(-350, -246);
    d.setPlacement(larger);
    bird(d);
    d.setPlacement({});

    // A flower at the foot of the post.
    d.line(curve({{120, 430}, {118, 400}, {122, 370}}));
    d.area(blob({{120, 418}, {98, 402}, {92, 388}, {110, 396}}));
    for (int i = 0; i < 6; ++i) {
        QTransform t;
        t.translate(122, 356);
        t.rotate(i * 60);
        d.area(t.map(ellipse({0, -16}, 8, 13)));
    }
    d.area(circle({122, 356}, 9));
}
