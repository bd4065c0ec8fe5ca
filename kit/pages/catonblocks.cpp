// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawings.h"
#include "shapes.h"

using namespace Shapes;

namespace {
// How far the top and right side of a block reach back from its front face.
constexpr qreal DepthX = 30;
constexpr qreal DepthY = -24;
constexpr qreal LetterWidth = 15;

// The centre line of a letter about 80 pixels high around (0, 0).
QPainterPath letterA()
{
    QPainterPath p = polyline({{-32, 36}, {0, -40}, {32, 36}});
    p.addPath(polyline({{-18, 12}, {18, 12}}));
    return p;
}

QPainterPath letterB()
{
    QPainterPath p;
    p.moveTo(-22, 0);
    p.lineTo(-22, -36);
    p.lineTo(4, -36);
    p.arcTo(QRectF(-14, -36, 36, 36), 90, -180);
    p.lineTo(-22, 0);
    p.lineTo(6, 0);
    p.arcTo(QRectF(-12, 0, 38, 36), 90, -180);
    p.lineTo(-22, 36);
    p.lineTo(-22, 0);
    return p;
}

QPainterPath letterC()
{
    QPainterPath p;
    p.arcMoveTo(QRectF(-32, -36, 64, 72), 45);
    p.arcTo(QRectF(-32, -36, 64, 72), 45, 270);
    return p;
}
} // namespace

// A toy block: front face with a raised frame and a bubble letter, top and side.
static void block(LineDrawing &d, QRectF front, const QPainterPath &letter)
{
    const QPointF back(DepthX, DepthY);
    d.area(polygon({front.topLeft(), front.topLeft() + back, front.topRight() + back, front.topRight()}));
    d.area(polygon({front.topRight(), front.topRight() + back, front.bottomRight() + back, front.bottomRight()}));
    d.area(polygon({front.topLeft(), front.topRight(), front.bottomRight(), front.bottomLeft()}));
    d.area(roundRect(front.adjusted(10, 10, -10, -10), 8));
    d.area(thick(letter, LetterWidth).translated(front.center()));
}

static void cat(LineDrawing &d)
{
    // Tail curling up beside the body.
    d.area(thick(curve({{250, 176}, {288, 168}, {302, 136}, {292, 104}}), 16));
    d.area(blob({{200, 100}, {244, 100}, {266, 140}, {272, 178}, {222, 186}, {172, 178}, {178, 140}}));
    d.area(ellipse({222, 150}, 22, 24));
    d.line(polyline({{210, 160}, {210, 178}}), LineDrawing::ThinPen);
    d.line(polyline({{234, 160}, {234, 178}}), LineDrawing::ThinPen);
    d.area(ellipse({206, 182}, 16, 9));
    d.area(ellipse({238, 182}, 16, 9));
    // Ears, head and face.
    d.area(polygon({{186, 60}, {190, 16}, {218, 44}}));
    d.area(polygon({{226, 44}, {254, 16}, {258, 60}}));
    d.area(polygon({{193, 48}, {195, 30}, {206, 42}}), LineDrawing::ThinPen);
    d.area(polygon({{238, 42}, {249, 30}, {251, 48}}), LineDrawing::ThinPen);
    d.area(ellipse({222, 78}, 42, 36));
    d.area(ellipse({206, 72}, 10, 12));
    d.area(ellipse({238, 72}, 10, 12));
    d.solid(ellipse({208, 74}, 4.5, 7));
    d.solid(ellipse({236, 74}, 4.5, 7));
    d.solid(polygon({{216, 88}, {228, 88}, {222, 95}}));
    d.line(curve({{210, 100}, {216, 104}, {222, 97}}), LineDrawing::ThinPen);
    d.line(curve({{222, 97}, {228, 104}, {234, 100}}), LineDrawing::ThinPen);
    for (int side : {-1, 1}) {
        d.line(polyline({{222 + side * 16.0, 92}, {222 + side * 50.0, 84}}), LineDrawing::HairPen);
        d.line(polyline({{222 + side * 16.0, 96}, {222 + side * 50.0, 100}}), LineDrawing::HairPen);
    }
}

void drawCatOnBlocks(LineDrawing &d)
{
    d.area(polygon({{-10, 432}, {470, 432}, {470, 470}, {-10, 470}}));
    block(d, QRectF(64, 328, 116, 116), letterA());
    block(d, QRectF(208, 328, 116, 116), letterB());
    block(d, QRectF(151, 216, 116, 116), letterC());
    // The cat sits on the top block, drawn a little larger around its feet.
    QTransform sitting;
    sitting.translate(224, 206);
    sitting.scale(1.1, 1.1);
    sitting.translate(-222, -190);
    d.setPlacement(sitting);
    cat(d);
    d.setPlacement({});
}
