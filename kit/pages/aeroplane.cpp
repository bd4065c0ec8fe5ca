// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawings.h"
#include "scenery.h"
#include "shapes.h"

using namespace Shapes;

void drawAeroplane(LineDrawing &d)
{
    d.area(Scenery::cloud({110, 80}, 150));
    d.area(Scenery::cloud({330, 62}, 130));
    d.area(Scenery::cloud({222, 150}, 84));

    // Hills far below.
    d.area(curve({{-10, 420}, {80, 390}, {180, 406}, {300, 430}})
               .united(polygon({{-10, 420}, {300, 430}, {300, 470}, {-10, 470}})));
    d.area(curve({{-10, 446}, {120, 440}, {220, 426}, {300, 402}, {400, 404}, {470, 396}})
               .united(polygon({{-10, 446}, {470, 396}, {470, 470}, {-10, 470}})));

    // The plane, a little larger around its middle.
    QTransform plane;
    plane.translate(230, 270);
    plane.scale(1.1, 1.1);
    plane.translate(-230, -270);
    d.setPlacement(plane);
    // Speed lines behind the tail.
    for (qreal y : {222.0, 250.0, 278.0})
        d.line(polyline({{20, y}, {50, y}}));

    // Tail fin, canopy and wheels behind the body.
    d.area(blob({{96, 250}, {70, 176}, {80, 168}, {100, 172}, {150, 244}}));
    d.area(ellipse({282, 238}, 40, 26));
    d.line(polyline({{282, 214}, {282, 238}}), LineDrawing::ThinPen);
    d.line(polyline({{250, 300}, {262, 330}}));
    d.line(polyline({{306, 300}, {296, 330}}));
    d.area(circle({280, 334}, 18));
    d.area(circle({280, 334}, 7));
    d.line(polyline({{100, 270}, {94, 292}}));
    d.area(circle({94, 294}, 9));

    // Body with a stripe and round windows.
    d.area(blob({{80, 238}, {160, 240}, {250, 228}, {340, 234}, {378, 262}, {364, 296}, {260, 310}, {150, 298}, {86, 272}}));
    d.line(curve({{90, 262}, {180, 272}, {260, 276}, {360, 272}}));
    for (qreal x : {170.0, 204.0, 238.0})
        d.area(circle({x, 256}, 10));

    // Wing and tailplane across the body.
    d.area(blob({{176, 276}, {260, 266}, {322, 276}, {312, 292}, {190, 294}}));
    d.area(ellipse({104, 258}, 40, 9, 4));

    // Spinner and propeller.
    d.area(ellipse({388, 218}, 8, 34, 8));
    d.area(ellipse({380, 312}, 8, 34, 8));
    d.area(ellipse({380, 266}, 16, 18));
    d.setPlacement({});
}
