// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawings.h"
#include "scenery.h"
#include "shapes.h"

#include <cmath>

using namespace Shapes;

// A flower of five round petals on a stem with one leaf, the stem standing on y = ground.
static void flower(LineDrawing &d, QPointF head, qreal ground, bool leafLeft)
{
    d.line(polyline({{head.x(), ground}, head}));
    const qreal side = leafLeft ? -1 : 1;
    d.area(blob({{head.x(), ground - 12}, {head.x() + side * 12, ground - 30}, {head.x() + side * 26, ground - 34},
                 {head.x() + side * 18, ground - 18}}));
    for (int i = 0; i < 5; ++i) {
        const qreal a = i * 72.0 * M_PI / 180.0;
        d.area(circle(head + QPointF(13 * std::sin(a), -13 * std::cos(a)), 10));
    }
    d.area(circle(head, 8));
}

void drawCottage(LineDrawing &d)
{
    Scenery::sun(d, {62, 62}, 30);
    // A cloud.
    d.area(blob({{130, 70}, {150, 48}, {180, 52}, {200, 40}, {228, 55}, {232, 80}, {200, 92}, {160, 92}, {135, 88}}));

    // Grass.
    d.area(curve({{-10, 370}, {100, 362}, {230, 372}, {360, 360}, {470, 368}})
               .united(polygon({{-10, 370}, {470, 368}, {470, 470}, {-10, 470}})));

    // Tree on the left.
    d.area(polygon({{38, 386}, {46, 280}, {66, 280}, {72, 386}}));
    d.area(blob({{20, 260}, {14, 220}, {30, 180}, {58, 166}, {88, 182}, {100, 220}, {92, 262}, {58, 282}}));

    // Chimney behind the roof, its smoke rising to the right.
    d.area(polygon({{280, 190}, {280, 120}, {312, 120}, {312, 190}}));
    d.area(roundRect(QRectF(274, 108, 44, 16), 3));
    d.area(circle({304, 88}, 12));
    d.area(circle({322, 60}, 16));
    d.area(circle({352, 34}, 20));

    // House: wall, roof with a round gable window.
    d.area(polygon({{124, 232}, {336, 232}, {336, 392}, {124, 392}}));
    d.area(polygon({{98, 238}, {230, 128}, {362, 238}}));
    d.area(circle({230, 194}, 19));
    d.line(polyline({{211, 194}, {249, 194}}), LineDrawing::ThinPen);
    d.line(polyline({{230, 175}, {230, 213}}), LineDrawing::ThinPen);

    // Door with a round top and a knob.
    QPainterPath door;
    door.moveTo(204, 392);
    door.lineTo(204, 318);
    door.arcTo(QRectF(204, 294, 52, 48), 180, -180);
    door.lineTo(256, 392);
    door.closeSubpath();
    d.area(door);
    d.solid(circle({246, 356}, 4));

    // Two windows with four panes each.
    for (qreal x : {142.0, 278.0}) {
        d.area(polygon({{x, 262}, {x + 44, 262}, {x + 44, 306}, {x, 306}}));
        d.line(polyline({{x + 22, 262}, {x + 22, 306}}), LineDrawing::ThinPen);
        d.line(polyline({{x, 284}, {x + 44, 284}}), LineDrawing::ThinPen);
        d.area(polygon({{x - 6, 306}, {x + 50, 306}, {x + 50, 316}, {x - 6, 316}}));
    }

    // Path to the door.
    d.area(polygon({{210, 394}, {250, 394}, {290, 470}, {170, 470}}));

    // Flowers by the wall and a bush on the right.
    flower(d, {160, 344}, 392, false);
    flower(d, {304, 344}, 392, true);
    d.area(blob({{350, 396}, {346, 360}, {370, 336}, {404, 332}, {434, 350}, {440, 384}, {420, 400}}));
}
