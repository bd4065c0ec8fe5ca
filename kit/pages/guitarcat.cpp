// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawings.h"
#include "scenery.h"
#include "shapes.h"

#include <QTransform>

using namespace Shapes;

// The guitar, drawn along the x axis (head to the right) and then tilted into
// the cat's arms.
static void guitar(LineDrawing &d)
{
    // QTransform applies the call written last first: a point is turned about the guitar's own
    // origin, then moved to (196, 322). With y pointing down, -34 degrees lifts the neck: (250, 0)
    // in the head lands near (403, 182).
    QTransform held;
    held.translate(196, 322);
    held.rotate(-34);
    // Maps the path itself instead of using setPlacement(), so the cat's parts drawn afterwards
    // need no reset.
    const auto place = [&](const QPainterPath &p) { return held.map(p); };

    d.area(place(polygon({{196, -14}, {250, -20}, {256, 0}, {250, 20}, {196, 14}})));
    for (qreal x : {214.0, 236.0}) {
        d.area(place(circle({x, -24}, 6)));
        d.area(place(circle({x, 24}, 6)));
    }
    d.area(place(polygon({{60, -13}, {200, -13}, {200, 13}, {60, 13}})));
    for (qreal x : {104.0, 132.0, 158.0, 182.0})
        d.line(place(polyline({{x, -13}, {x, 13}})), LineDrawing::ThinPen);
    // Painted after the neck, whose end at x = 60 vanishes under the body, which reaches to 80.
    d.area(place(blob({{-106, 0}, {-96, -46}, {-56, -64}, {-16, -52}, {14, -40}, {52, -48}, {76, -26}, {80, 0},
                       {76, 26}, {52, 48}, {14, 40}, {-16, 52}, {-56, 64}, {-96, 46}})));
    d.area(place(circle({18, 0}, 26)));
    d.area(place(circle({18, 0}, 17)));
    d.area(place(roundRect(QRectF(-66, -20, 14, 40), 4)));
    // The strings come last because any area painted later would cut them. They run from the
    // middle of the bridge, x = -59, into the head.
    for (qreal y : {-7.0, 7.0})
        d.line(place(polyline({{-59, y}, {246, y}})), LineDrawing::HairPen);
}

void drawGuitarCat(LineDrawing &d)
{
    // Tail, body, feet.
    d.area(thick(curve({{290, 380}, {340, 384}, {372, 350}, {366, 310}}), 20));
    d.area(blob({{178, 196}, {262, 196}, {300, 290}, {308, 384}, {220, 404}, {132, 384}, {140, 290}}));
    d.area(ellipse({172, 404}, 32, 15));
    d.area(ellipse({268, 404}, 32, 15));

    // Goes between body and arms: the guitar hides the belly, and the arms then cross over the
    // guitar.
    guitar(d);

    // Arms: one paw strums at the sound hole, the other holds the neck.
    d.area(thick(curve({{158, 236}, {138, 292}, {170, 334}}), 26));
    d.area(ellipse({182, 340}, 17, 14, -30));
    d.area(thick(curve({{282, 236}, {300, 262}, {318, 246}}), 26));
    // This paw has to match the tilt set in guitar(): (326, 236) is about (156, 1) in guitar
    // coordinates, so it sits on the neck. Changing the angle or origin there means moving the
    // paws too.
    d.area(ellipse({326, 236}, 16, 15));

    // Ears, head and a happy face, singing.
    d.area(polygon({{160, 116}, {162, 48}, {210, 88}}));
    d.area(polygon({{230, 88}, {278, 48}, {280, 116}}));
    d.area(polygon({{170, 96}, {171, 66}, {194, 84}}), LineDrawing::ThinPen);
    d.area(polygon({{246, 84}, {269, 66}, {270, 96}}), LineDrawing::ThinPen);
    d.area(ellipse({220, 142}, 66, 56));
    d.line(curve({{182, 134}, {194, 124}, {206, 134}}));
    d.line(curve({{234, 134}, {246, 124}, {258, 134}}));
    d.solid(polygon({{212, 150}, {228, 150}, {220, 159}}));
    d.area(blob({{204, 168}, {220, 164}, {236, 168}, {232, 182}, {220, 188}, {208, 182}}));
    for (int side : {-1, 1}) {
        // The whiskers end at 148 and 292, 6 beyond the head on either side.
        d.line(polyline({{220 + side * 26.0, 156}, {220 + side * 72.0, 146}}), LineDrawing::HairPen);
        d.line(polyline({{220 + side * 26.0, 162}, {220 + side * 72.0, 166}}), LineDrawing::HairPen);
    }

    Scenery::note(d, {60, 110});
    Scenery::note(d, {100, 56});
    Scenery::note(d, {350, 70});
    Scenery::note(d, {396, 130});
}
