// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawings.h"
#include "scenery.h"
#include "shapes.h"

using namespace Shapes;

// Paints the farm page from back to front. An area is filled white and covers what was painted
// there before, so depth comes purely from the order of calls: sun, cloud and hills, then barn and
// silo, then the meadow, the fence and last the cow. The helpers share nothing but the LineDrawing
// and use fixed page coordinates, so moving one piece can uncover edges that another was hiding.
// Lines and solid details have to follow the area they sit on.
static void barn(LineDrawing &d)
{
    d.area(polygon({{150, 204}, {330, 204}, {330, 362}, {150, 362}}));
    d.area(polygon({{136, 210}, {162, 146}, {240, 104}, {318, 146}, {344, 210}}));
    d.line(polyline({{162, 146}, {318, 146}}), LineDrawing::ThinPen);
    // Hay loft door and the big door with its cross braces.
    d.area(polygon({{220, 158}, {260, 158}, {260, 196}, {220, 196}}));
    d.line(polyline({{220, 158}, {260, 196}}), LineDrawing::ThinPen);
    d.line(polyline({{260, 158}, {220, 196}}), LineDrawing::ThinPen);
    d.area(polygon({{196, 264}, {284, 264}, {284, 362}, {196, 362}}));
    d.line(polyline({{196, 264}, {284, 362}}));
    d.line(polyline({{284, 264}, {196, 362}}));
    // Windows either side of the door.
    for (qreal x : {160.0, 294.0}) {
        d.area(polygon({{x, 228}, {x + 26, 228}, {x + 26, 254}, {x, 254}}));
        // The bar halves the 26-wide window. With the 5-wide frame and the 3.5-wide bar each pane
        // keeps about 8.75 x 21 pixels, well above MinArea, so it survives as a patch to colour.
        d.line(polyline({{x + 13, 228}, {x + 13, 254}}), LineDrawing::ThinPen);
    }
}

static void silo(LineDrawing &d)
{
    QPainterPath dome;
    dome.moveTo(344, 140);
    // Starting at 180 degrees with a sweep of -180 runs clockwise over the top, from the left end
    // to the right. The dome is 64 wide on walls 56 wide, so it overhangs by 4 on both sides.
    dome.arcTo(QRectF(344, 104, 64, 64), 180, -180);
    dome.closeSubpath();
    d.area(polygon({{348, 136}, {404, 136}, {404, 362}, {348, 362}}));
    d.area(dome);
    for (qreal y : {190.0, 246.0, 302.0})
        d.line(polyline({{348, y}, {404, y}}));
}

static void cow(LineDrawing &d)
{
    // Tail, far legs, body with spots, udder, near legs with hooves.
    d.line(curve({{322, 360}, {338, 380}, {340, 410}}));
    d.area(blob({{340, 404}, {348, 418}, {340, 432}, {330, 424}}));
    d.area(roundRect(QRectF(190, 390, 20, 58), 6));
    d.area(roundRect(QRectF(294, 390, 20, 58), 6));
    d.solid(roundRect(QRectF(190, 440, 20, 9), 3));
    d.solid(roundRect(QRectF(294, 440, 20, 9), 3));
    d.area(blob({{162, 348}, {204, 336}, {260, 342}, {312, 334}, {334, 352}, {332, 392}, {306, 410},
                 {240, 412}, {180, 408}, {158, 386}}));
    d.area(blob({{186, 360}, {210, 350}, {230, 364}, {222, 386}, {196, 390}}));
    d.area(blob({{262, 360}, {286, 350}, {312, 358}, {316, 382}, {292, 396}, {266, 386}}));
    d.area(blob({{240, 408}, {272, 404}, {266, 426}, {248, 426}}));
    d.area(roundRect(QRectF(172, 396, 22, 58), 6));
    d.area(roundRect(QRectF(274, 396, 22, 58), 6));
    d.solid(roundRect(QRectF(172, 444, 22, 10), 3));
    d.solid(roundRect(QRectF(274, 444, 22, 10), 3));
    // Horns and ears behind the head, the head with a big muzzle.
    d.area(thick(curve({{112, 318}, {100, 306}, {102, 290}}), 11));
    d.area(thick(curve({{150, 318}, {162, 306}, {160, 290}}), 11));
    d.area(ellipse({88, 332}, 20, 10, -20));
    d.area(ellipse({174, 332}, 20, 10, 20));
    d.area(blob({{100, 326}, {131, 310}, {162, 326}, {160, 372}, {131, 390}, {102, 372}}));
    d.area(ellipse({131, 384}, 32, 21));
    d.solid(ellipse({120, 384}, 4, 6));
    d.solid(ellipse({142, 384}, 4, 6));
    d.solid(circle({118, 344}, 5));
    d.solid(circle({144, 344}, 5));
}

void drawFarm(LineDrawing &d)
{
    // Sun, a cloud, the hills behind and the meadow in front.
    Scenery::sun(d, {60, 60}, 28);
    d.area(blob({{300, 60}, {316, 38}, {346, 40}, {362, 24}, {394, 32}, {404, 58}, {380, 78}, {324, 80}}));
    // The curve stays above the polygon's sloping top edge, and united() merges both so that no
    // line shows along it. The outer side lies off the page at -10, while the inner edge at x =
    // 220 is hidden by the barn and, further down, by the meadow.
    d.area(curve({{-10, 250}, {60, 226}, {140, 246}, {220, 270}})
               .united(polygon({{-10, 250}, {220, 270}, {220, 470}, {-10, 470}})));
    d.area(curve({{260, 262}, {320, 246}, {400, 222}, {470, 240}})
               .united(polygon({{260, 262}, {470, 240}, {470, 470}, {260, 470}})));
    barn(d);
    silo(d);
    // Has to follow barn and silo: their walls end at 362, and the meadow's edge at 356 covers
    // those last 6 units.
    d.area(polygon({{-10, 356}, {470, 356}, {470, 470}, {-10, 470}}));
    // Fence on the left.
    for (qreal x : {12.0, 44.0, 76.0})
        d.area(polygon({{x, 316}, {x + 7, 306}, {x + 14, 316}, {x + 14, 372}, {x, 372}}));
    // The rails come after the pickets so that they run across them unbroken.
    d.area(polygon({{0, 326}, {96, 326}, {96, 336}, {0, 336}}));
    d.area(polygon({{0, 350}, {96, 350}, {96, 360}, {0, 360}}));
    cow(d);
}
