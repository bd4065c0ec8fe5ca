// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawings.h"
#include "scenery.h"
#include "shapes.h"

using namespace Shapes;

// A leg standing at x from top down to bottom, a little narrower at the foot.
static QPainterPath leg(qreal x, qreal top, qreal bottom, qreal width)
{
    // For a width of 26 the foot is 20.8 wide just above the ground and narrows to about 13.9 at
    // the bottom, which rounds the sole.
    const qreal foot = width * 0.8;
    return blob({{x - width / 2, top}, {x + width / 2, top}, {x + foot / 2, bottom - foot / 3},
                 {x + foot / 3, bottom}, {x - foot / 3, bottom}, {x - foot / 2, bottom - foot / 3}});
}

// Layers the donkey from far to near: the body hides the tops of the far legs, while the near legs
// lie over the body. Neck, head and muzzle follow in that order, each covering the joint with the
// part before it, and the mane goes on last. Its back peaks at y = 293, the height the dog's feet
// have to meet.
static void donkey(LineDrawing &d)
{
    // Tail with a tuft.
    d.line(curve({{90, 326}, {78, 346}, {72, 372}}));
    d.area(blob({{72, 366}, {82, 384}, {74, 402}, {62, 400}, {60, 382}}));
    // Far legs, body, near legs; hooves on all four.
    d.area(leg(132, 340, 432, 26));
    d.area(leg(286, 340, 432, 26));
    d.area(ellipse({200, 345}, 122, 52));
    d.area(leg(102, 356, 436, 28));
    d.area(leg(256, 356, 436, 28));
    for (qreal x : {132.0, 286.0})
        d.area(roundRect(QRectF(x - 14, 422, 28, 14), 5));
    for (qreal x : {102.0, 256.0})
        d.area(roundRect(QRectF(x - 15, 426, 30, 14), 5));
    // Ears behind the head, then neck, head and muzzle.
    d.area(ellipse({326, 196}, 12, 36, -20));
    d.area(ellipse({358, 192}, 12, 36, 12));
    d.line(curve({{324, 178}, {324, 196}, {330, 214}}), LineDrawing::ThinPen);
    d.line(curve({{360, 174}, {360, 192}, {356, 210}}), LineDrawing::ThinPen);
    d.area(blob({{264, 342}, {280, 302}, {308, 260}, {338, 238}, {364, 262}, {346, 310}, {320, 352}}));
    d.area(ellipse({362, 258}, 46, 30, 35));
    d.area(ellipse({396, 286}, 26, 20, 35));
    d.solid(ellipse({404, 280}, 4, 6, 35));
    d.solid(circle({350, 246}, 6));
    d.line(curve({{386, 300}, {396, 304}, {406, 300}}), LineDrawing::ThinPen);
    d.area(blob({{330, 230}, {334, 214}, {342, 224}, {348, 210}, {354, 226}, {346, 236}}));
}

// Uses coordinates from before the riders' placement, as do the cat and the rooster. The three fit
// together there: the dog's back is at y = 238 and the cat's near feet reach 242, so shifting one
// animal means shifting those above it.
static void dog(LineDrawing &d)
{
    d.area(thick(curve({{142, 256}, {126, 238}, {122, 214}}), 11));
    d.area(leg(160, 262, 296, 16));
    d.area(leg(232, 262, 296, 16));
    d.area(ellipse({195, 262}, 56, 24));
    d.area(leg(176, 268, 300, 17));
    d.area(leg(216, 268, 300, 17));
    d.area(circle({258, 234}, 25));
    d.area(ellipse({285, 244}, 19, 13, 8));
    d.solid(ellipse({301, 240}, 6, 5));
    d.solid(circle({262, 226}, 5));
    // A floppy ear hanging down the side of the head.
    d.area(blob({{246, 214}, {234, 212}, {228, 232}, {234, 252}, {246, 248}, {250, 230}}));
}

static void cat(LineDrawing &d)
{
    d.area(thick(curve({{160, 212}, {138, 198}, {130, 176}, {138, 162}}), 11));
    d.area(leg(174, 212, 238, 12));
    d.area(leg(214, 212, 238, 12));
    d.area(ellipse({192, 212}, 36, 17));
    d.area(leg(184, 218, 242, 13));
    d.area(leg(204, 218, 242, 13));
    d.area(polygon({{212, 178}, {212, 152}, {228, 168}}));
    d.area(polygon({{234, 168}, {250, 152}, {250, 178}}));
    d.area(circle({231, 184}, 20));
    d.solid(ellipse({224, 180}, 3.5, 5));
    d.solid(ellipse({239, 180}, 3.5, 5));
    d.solid(polygon({{227, 190}, {235, 190}, {231, 195}}));
    for (int side : {-1, 1}) {
        // HairPen is not enlarged by the riders' placement, since only paths are mapped.
        d.line(polyline({{231 + side * 8.0, 194}, {231 + side * 26.0, 190}}), LineDrawing::HairPen);
        d.line(polyline({{231 + side * 8.0, 197}, {231 + side * 26.0, 200}}), LineDrawing::HairPen);
    }
}

static void rooster(LineDrawing &d)
{
    // Legs standing on the cat's back.
    d.line(polyline({{178, 172}, {176, 194}, {168, 197}}));
    d.line(polyline({{176, 194}, {184, 197}}));
    d.line(polyline({{196, 172}, {198, 194}, {206, 197}}));
    // Tail feathers fan out behind the body.
    d.area(blob({{170, 144}, {156, 122}, {152, 96}, {164, 104}, {172, 124}, {182, 140}}));
    d.area(blob({{168, 152}, {144, 136}, {128, 114}, {146, 118}, {162, 134}, {176, 146}}));
    d.area(blob({{168, 162}, {140, 160}, {120, 146}, {140, 142}, {160, 150}, {174, 156}}));
    d.area(ellipse({188, 160}, 28, 20));
    d.area(ellipse({182, 162}, 15, 9, -10));
    // Comb, head, beak and wattle.
    d.area(blob({{204, 116}, {202, 100}, {210, 104}, {214, 92}, {220, 104}, {228, 98}, {226, 114}}));
    // Neck and head in one shape, painted over the lower edge of the comb.
    d.area(blob({{196, 150}, {200, 126}, {212, 114}, {226, 120}, {226, 138}, {214, 150}}));
    d.area(polygon({{225, 122}, {242, 128}, {225, 134}}));
    d.area(blob({{222, 136}, {228, 146}, {222, 154}, {216, 144}}));
    d.solid(circle({215, 126}, 3.5));
}

void drawMusicians(LineDrawing &d)
{
    // Ground.
    d.area(curve({{-10, 432}, {120, 428}, {300, 434}, {470, 428}})
               .united(polygon({{-10, 432}, {470, 428}, {470, 470}, {-10, 470}})));
    // Comes before the placement is set, so the donkey stays at its given size, and before the
    // riders, so their feet lie over its back.
    donkey(d);
    // The three riders, drawn a little larger around the dog's feet.
    QTransform riders;
    // Read from the last call up: (195, 298) moves to the origin, everything grows by 1.3, and
    // that point then lands at (162, 298). The soles of the dog's near legs go from y = 300 to
    // 300.6, on the donkey's back, and the tip of the comb from 92 to about 30, still on the page.
    riders.translate(162, 298);
    riders.scale(1.3, 1.3);
    riders.translate(-195, -298);
    d.setPlacement(riders);
    dog(d);
    cat(d);
    rooster(d);
    // Back to the identity, because the placement holds for all later shapes. Left in force, it
    // would send the note at (30, 260) to x = -52.5, off the page.
    d.setPlacement({});
    Scenery::note(d, {30, 260});
    Scenery::note(d, {300, 110});
    Scenery::note(d, {400, 160});
    Scenery::note(d, {380, 70});
}
