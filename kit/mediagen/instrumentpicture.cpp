// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "instrumentpicture.h"

#include "emoji.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Paints a scene of musical instruments onto one image, some built from vector shapes and others
// taken from the colour emoji font. The draw method lays down the wall and floor, then hands each
// painting function a box in image pixels. The vector instruments call enterFrame first, which
// maps a small design frame into that box, so their coordinates are frame units and not pixels;
// each must end with painter.restore(). Helpers such as bodyPath, woodAcross, drawDrum and
// drawCymbal work inside a frame already entered. Nothing is layered except by order: later shapes
// cover earlier ones throughout.
const QColor Outline(70, 40, 25);

// Maps a drawing laid out in a `design`-sized frame into `box`, proportions kept,
// centred across and standing on the box's bottom. Undone by painter.restore().
void enterFrame(QPainter &painter, const QRectF &box, const QSizeF &design)
{
    // The smaller ratio wins, so the frame fits both ways. The double bass, 100 x 200 in a box of
    // 118 x 242, gets min(1.18, 1.21) = 1.18 and comes out 118 x 236, leaving 6 pixels free at the
    // top.
    const qreal scale = std::min(box.width() / design.width(), box.height() / design.height());
    // Saved before the transform changes, so the caller's restore() also drops the pens, brushes
    // and hints it sets later.
    painter.save();
    // The translation comes before the scaling because it is reckoned in the box's units; after
    // scale() the offset would be scaled too.
    painter.translate(box.center().x() - design.width() * scale / 2, box.bottom() - design.height() * scale);
    painter.scale(scale, scale);
}

// The outline of a bowed or plucked instrument's body, symmetric about x = 50:
// (y, half width) of the top, upper bout, waist, lower bout and bottom.
QPainterPath bodyPath(qreal top, qreal upperY, qreal upperHalf, qreal waistY, qreal waistHalf, qreal lowerY,
                      qreal lowerHalf, qreal bottom)
{
    // The path starts at the top centre and runs clockwise. With the double bass's values the
    // right side passes x = 79 at y 108, x = 71 at y 134 and x = 94 at y 165, ending at the bottom
    // centre, y 193.
    QPainterPath path(QPointF(50, top));
    // The first control point lies level with the top and the second straight above the end point.
    // The curve so leaves horizontally and arrives vertically, and since the next one starts
    // vertically as well, the joint shows no corner.
    path.cubicTo(50 + upperHalf * 0.7, top, 50 + upperHalf, upperY - (upperY - top) * 0.5, 50 + upperHalf, upperY);
    path.cubicTo(50 + upperHalf, upperY + (waistY - upperY) * 0.5, 50 + waistHalf, waistY - (waistY - upperY) * 0.3,
                 50 + waistHalf, waistY);
    path.cubicTo(50 + waistHalf, waistY + (lowerY - waistY) * 0.3, 50 + lowerHalf, lowerY - (lowerY - waistY) * 0.5,
                 50 + lowerHalf, lowerY);
    path.cubicTo(50 + lowerHalf, lowerY + (bottom - lowerY) * 0.7, 50 + lowerHalf * 0.6, bottom, 50, bottom);
    // The left half mirrors the right.
    path.cubicTo(50 - lowerHalf * 0.6, bottom, 50 - lowerHalf, lowerY + (bottom - lowerY) * 0.7, 50 - lowerHalf,
                 lowerY);
    // Going up, each curve takes its control points in the reverse order of its twin on the right.
    // A factor such as 0.5 or 0.3 must be changed on both sides, or the body turns lopsided.
    path.cubicTo(50 - lowerHalf, lowerY - (lowerY - waistY) * 0.5, 50 - waistHalf, waistY + (lowerY - waistY) * 0.3,
                 50 - waistHalf, waistY);
    path.cubicTo(50 - waistHalf, waistY - (waistY - upperY) * 0.3, 50 - upperHalf, upperY + (waistY - upperY) * 0.5,
                 50 - upperHalf, upperY);
    path.cubicTo(50 - upperHalf, upperY - (upperY - top) * 0.5, 50 - upperHalf * 0.7, top, 50, top);
    path.closeSubpath();
    return path;
}

// A brush for wood that is light in the middle and dark at the sides, as on a rounded body.
QLinearGradient woodAcross(const QColor &light, const QColor &dark)
{
    // The gradient runs from x = 0 to 100 in frame units, not over the shape being filled, so it
    // suits only frames 100 wide. The painter's scale applies to it as well.
    QLinearGradient wood(0, 0, 100, 0);
    wood.setColorAt(0, dark);
    wood.setColorAt(0.35, light);
    wood.setColorAt(0.6, light);
    wood.setColorAt(1, dark);
    return wood;
}

// An upright double bass in a 100 x 200 frame.
void drawDoubleBass(QPainter &painter, const QRectF &box)
{
    enterFrame(painter, box, {100, 200});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Outline, 1.6));

    // Scroll and peg box.
    painter.setBrush(QColor(150, 75, 30));
    painter.drawRoundedRect(QRectF(43, 3, 14, 24), 4, 4);
    painter.drawEllipse(QPointF(50, 7), 7, 6);
    painter.setBrush(QColor(60, 35, 20));
    // Two pairs of pegs; an ellipse centred at 39 with half width 4 ends at x = 43, just where the
    // peg box begins.
    for (const qreal y : {12.0, 20.0}) {
        painter.drawEllipse(QPointF(39, y), 4, 2.5);
        painter.drawEllipse(QPointF(61, y), 4, 2.5);
    }

    painter.setBrush(woodAcross(QColor(222, 135, 55), QColor(150, 70, 25)));
    // The body goes on before the fingerboard, which starts at the neck and must lie on top of it.
    painter.drawPath(bodyPath(86, 108, 29, 134, 21, 165, 44, 193));

    // f-holes.
    painter.setPen(QPen(QColor(50, 25, 10), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The sign mirrors one curve about x = 50, starting at x = 33 and x = 67. The wood brush is
    // still set and fills the bulges of these open curves, but it does not show, as the gradient
    // has the same colours there as the body beneath.
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath f(QPointF(50 + side * 17, 128));
        f.cubicTo(50 + side * 11, 136, 50 + side * 23, 148, 50 + side * 16, 158);
        painter.drawPath(f);
    }

    // Fingerboard, tailpiece, bridge and the four strings.
    painter.setPen(QPen(Outline, 1.2));
    painter.setBrush(QColor(35, 30, 30));
    painter.drawRoundedRect(QRectF(45, 24, 10, 122), 3, 3);
    painter.drawRoundedRect(QRectF(44, 158, 12, 26), 3, 3);
    painter.setBrush(QColor(235, 200, 140));
    painter.drawRect(QRectF(40, 150, 20, 5));
    painter.setPen(QPen(QColor(225, 225, 215), 0.8));
    // The strings stand at x = 47, 49, 51 and 53, within the fingerboard's 45 to 55. They come
    // after the bridge and tailpiece, so they pass over both.
    for (int i = 0; i < 4; ++i)
        painter.drawLine(QPointF(47 + i * 2, 14), QPointF(47 + i * 2, 178));
    // End pin.
    painter.setPen(QPen(QColor(90, 90, 90), 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(50, 193), QPointF(50, 199));
    // Ends the state that enterFrame saved; without it the next instrument would be placed inside
    // this frame.
    painter.restore();
}

// An acoustic guitar standing upright, in a 100 x 200 frame.
void drawAcousticGuitar(QPainter &painter, const QRectF &box)
{
    enterFrame(painter, box, {100, 200});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Outline, 1.6));

    // Headstock with six tuning pegs.
    painter.setBrush(QColor(120, 65, 30));
    QPainterPath head(QPointF(41, 30));
    head.lineTo(38, 4);
    head.quadTo(50, 0, 62, 4);
    head.lineTo(59, 30);
    head.closeSubpath();
    painter.drawPath(head);
    painter.setBrush(QColor(230, 230, 225));
    for (int i = 0; i < 3; ++i) {
        painter.drawEllipse(QPointF(34, 9 + i * 7), 3.2, 2.4);
        painter.drawEllipse(QPointF(66, 9 + i * 7), 3.2, 2.4);
    }

    // Neck with frets.
    painter.setBrush(QColor(95, 55, 30));
    // The neck reaches down to y = 110 while the body begins at 100, so the body, painted later,
    // hides the neck's foot and leaves no gap.
    painter.drawRect(QRectF(43, 28, 14, 82));
    painter.setPen(QPen(QColor(210, 210, 200), 1));
    for (int i = 0; i < 8; ++i)
        painter.drawLine(QPointF(43.5, 36 + i * 9.5), QPointF(56.5, 36 + i * 9.5));

    // Body with binding, sound hole with rosette, and bridge.
    painter.setPen(QPen(QColor(90, 45, 20), 3));
    painter.setBrush(woodAcross(QColor(248, 196, 110), QColor(205, 130, 55)));
    painter.drawPath(bodyPath(100, 118, 31, 142, 24, 170, 42, 198));
    painter.setPen(QPen(QColor(170, 90, 40), 2.5));
    painter.setBrush(QColor(45, 25, 15));
    // One ellipse gives both parts: the dark brush is the hole and the thick pen the ring around
    // it.
    painter.drawEllipse(QPointF(50, 134), 12, 12);
    painter.setPen(QPen(QColor(90, 45, 20), 1.2));
    painter.setBrush(QColor(120, 60, 25));
    painter.drawRoundedRect(QRectF(36, 171, 28, 6), 2, 2);

    painter.setPen(QPen(QColor(245, 240, 225), 0.7));
    // Spaced 1.8 apart, the strings spread from x = 45.5 to 54.5 and end at y = 173, on the bridge
    // that spans 171 to 177.
    for (int i = 0; i < 6; ++i)
        painter.drawLine(QPointF(45.5 + i * 1.8, 28), QPointF(45.5 + i * 1.8, 173));
    painter.restore();
}

// A red electric guitar standing upright, in a 100 x 200 frame.
void drawElectricGuitar(QPainter &painter, const QRectF &box)
{
    enterFrame(painter, box, {100, 200});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Outline, 1.6));

    // Headstock with its six pegs on one side.
    painter.setBrush(QColor(240, 205, 140));
    QPainterPath head(QPointF(44, 34));
    head.lineTo(42, 6);
    head.quadTo(46, 0, 56, 2);
    head.quadTo(64, 10, 58, 16);
    head.lineTo(56, 34);
    head.closeSubpath();
    painter.drawPath(head);
    painter.setBrush(QColor(220, 220, 225));
    // The step of 4.6 puts the pegs from y = 6 to y = 29, beside the headstock, which ends at 34.
    for (int i = 0; i < 6; ++i)
        painter.drawEllipse(QPointF(38, 6 + i * 4.6), 2.6, 1.8);

    // Maple neck with frets and dots.
    painter.setBrush(QColor(245, 215, 155));
    painter.drawRect(QRectF(44, 30, 12, 96));
    painter.setPen(QPen(QColor(160, 150, 140), 0.9));
    for (int i = 0; i < 10; ++i)
        painter.drawLine(QPointF(44.5, 38 + i * 8.5), QPointF(55.5, 38 + i * 8.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 45, 35));
    // The added half puts a dot midway between two fret lines: for 2 it is at y = 59.25, between
    // the lines at 55 and 63.5.
    for (const int fret : {2, 4, 6, 8})
        painter.drawEllipse(QPointF(50, 38 + (fret + 0.5) * 8.5), 1.4, 1.4);

    // Body with two horns.
    QPainterPath body(QPointF(57, 118));
    body.cubicTo(60, 104, 66, 92, 73, 94);
    body.cubicTo(80, 96, 78, 112, 86, 124);
    body.cubicTo(96, 138, 82, 150, 88, 160);
    body.cubicTo(98, 176, 90, 199, 50, 199);
    body.cubicTo(10, 199, 2, 176, 12, 160);
    body.cubicTo(18, 150, 6, 140, 12, 124);
    body.cubicTo(18, 108, 20, 86, 30, 86);
    body.cubicTo(38, 86, 40, 104, 43, 118);
    body.closeSubpath();
    QLinearGradient lacquer(0, 0, 100, 0);
    lacquer.setColorAt(0, QColor(170, 20, 30));
    lacquer.setColorAt(0.45, QColor(240, 60, 60));
    lacquer.setColorAt(1, QColor(160, 15, 25));
    painter.setPen(QPen(QColor(110, 10, 20), 2));
    painter.setBrush(lacquer);
    painter.drawPath(body);

    // Pick guard, three pickups, bridge and knobs.
    QPainterPath guard(QPointF(44, 118));
    guard.cubicTo(30, 120, 24, 140, 30, 156);
    guard.cubicTo(36, 170, 54, 172, 60, 160);
    guard.lineTo(60, 118);
    guard.closeSubpath();
    painter.setPen(QPen(QColor(190, 190, 190), 1));
    painter.setBrush(QColor(250, 250, 245));
    painter.drawPath(guard);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 45));
    // The pickups go over the guard and before the strings, which have to cross them.
    for (const qreal y : {128.0, 142.0, 156.0})
        painter.drawRoundedRect(QRectF(42, y, 16, 5), 2, 2);
    painter.setBrush(QColor(200, 200, 205));
    painter.drawRoundedRect(QRectF(41, 170, 18, 7), 2, 2);
    painter.setBrush(QColor(250, 250, 245));
    painter.setPen(QPen(QColor(150, 150, 150), 0.8));
    for (const QPointF &knob : {QPointF(70, 164), QPointF(76, 174), QPointF(68, 182)})
        painter.drawEllipse(knob, 3.2, 3.2);

    painter.setPen(QPen(QColor(235, 235, 230), 0.7));
    for (int i = 0; i < 6; ++i)
        painter.drawLine(QPointF(46 + i * 1.6, 30), QPointF(46 + i * 1.6, 172));
    painter.restore();
}

// A red upright piano seen from the front, in a 300 x 197 frame.
void drawPiano(QPainter &painter, const QRectF &box)
{
    enterFrame(painter, box, {300, 197});
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor lacquer(200, 45, 55);

    painter.setPen(QPen(lacquer.darker(200), 2));
    // The gradient spans the frame's full height, so cabinet, lid and lower panel share one run of
    // light to dark instead of each starting afresh.
    QLinearGradient shine(0, 0, 0, 197);
    shine.setColorAt(0, lacquer.lighter(120));
    shine.setColorAt(1, lacquer.darker(125));
    painter.setBrush(shine);
    // Between this cabinet's bottom at y = 126 and the lower panel's top at 150 is a gap; the
    // keyboard, painted later from 112 to 152, covers it.
    painter.drawRoundedRect(QRectF(8, 6, 284, 120), 8, 8);   // upper cabinet
    painter.drawRoundedRect(QRectF(2, 0, 296, 12), 5, 5);    // lid
    painter.drawRect(QRectF(16, 150, 268, 34));               // lower panel
    painter.setBrush(lacquer.darker(140));
    painter.drawRect(QRectF(20, 184, 16, 12));                // feet
    painter.drawRect(QRectF(264, 184, 16, 12));

    // Sheet music on the stand.
    painter.setPen(QPen(QColor(120, 110, 90), 1.2));
    painter.setBrush(QColor(255, 252, 240));
    painter.drawRect(QRectF(104, 24, 92, 62));
    painter.setPen(QPen(QColor(90, 90, 90), 0.8));
    for (int staff = 0; staff < 2; ++staff)
        for (int line = 0; line < 5; ++line)
            painter.drawLine(QPointF(110, 34 + staff * 26 + line * 3.5), QPointF(190, 34 + staff * 26 + line * 3.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    const qreal notes[][2] = {{120, 42}, {136, 38}, {152, 45}, {168, 35}, {180, 41},
                              {122, 66}, {140, 70}, {158, 64}, {176, 68}};
    for (const auto &n : notes) {
        painter.drawEllipse(QPointF(n[0], n[1]), 2.6, 2.0);
        // The stem starts 1.8 right of the head's centre, inside its half width of 2.6, so the two
        // stay joined.
        painter.fillRect(QRectF(n[0] + 1.8, n[1] - 11, 1, 11), QColor(40, 40, 40));
    }

    // Keyboard: white keys, then black keys in groups of two and three.
    const int whiteKeys = 22;
    const QRectF keys(10, 112, 280, 40);
    const qreal keyWidth = keys.width() / whiteKeys;
    painter.setPen(QPen(QColor(150, 150, 150), 0.8));
    painter.setBrush(QColor(252, 252, 248));
    for (int i = 0; i < whiteKeys; ++i)
        painter.drawRoundedRect(QRectF(keys.left() + i * keyWidth, keys.top(), keyWidth, keys.height()), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(25, 25, 30));
    // A black key belongs to the border between key i and the next, so the last white key is left
    // out. The 21 borders, less two in each octave, give 15 black keys.
    for (int i = 0; i < whiteKeys - 1; ++i) {
        const int inOctave = i % 7; // C D E F G A B: no black key after E and B
        if (inOctave == 2 || inOctave == 6)
            continue;
        // Starting at 0.68 and 0.64 wide, the key ends at 1.32 key widths and is thus centred on
        // the border. For i = 0 it covers about x = 18.7 to 26.8 around the border at 22.7.
        painter.drawRoundedRect(QRectF(keys.left() + (i + 0.68) * keyWidth, keys.top(), keyWidth * 0.64, 24), 1.5, 1.5);
    }

    // Golden pedals.
    painter.setBrush(QColor(230, 185, 60));
    for (const qreal x : {136.0, 158.0})
        painter.drawRoundedRect(QRectF(x, 186, 10, 6), 2, 2);
    painter.restore();
}

// A drum's shell seen from slightly above: top head, then the shell below it.
void drawDrum(QPainter &painter, const QPointF &top, qreal radius, qreal depth, const QColor &shell)
{
    // Height to width of the ellipses for rim and base; both must use the same value, or the drum
    // seems bent.
    const qreal squash = 0.35;
    QPainterPath body;
    body.moveTo(top.x() - radius, top.y());
    body.lineTo(top.x() - radius, top.y() + depth);
    // Qt counts angles counterclockwise, so 180 degrees onward from 180 goes from the left side
    // through the lowest point to the right. The rectangle is centred on the shell's lower edge,
    // so the arc begins where the line before it ended. With radius 28 and depth 46 the shell
    // reaches 46 + 9.8 below `top`.
    body.arcTo(QRectF(top.x() - radius, top.y() + depth - radius * squash, radius * 2, radius * 2 * squash), 180, 180);
    body.lineTo(top.x() + radius, top.y());
    body.closeSubpath();
    QLinearGradient shade(top.x() - radius, 0, top.x() + radius, 0);
    shade.setColorAt(0, shell.darker(130));
    shade.setColorAt(0.4, shell.lighter(125));
    shade.setColorAt(1, shell.darker(140));
    painter.setPen(QPen(shell.darker(220), 1.4));
    painter.setBrush(shade);
    painter.drawPath(body);
    // Silver rims and a light head.
    painter.setPen(QPen(QColor(170, 170, 180), 2.5));
    painter.setBrush(QColor(250, 248, 238));
    // The head is centred on `top` and painted last, so it covers the straight edge that closes
    // the shell.
    painter.drawEllipse(QRectF(top.x() - radius, top.y() - radius * squash, radius * 2, radius * 2 * squash));
}

// A cymbal on a stand, tilted so that it shows as a flat ellipse; `foot` is where the pole meets
// the ground. The pole goes first so that the brass covers its upper end.
void drawCymbal(QPainter &painter, const QPointF &centre, qreal radius, const QPointF &foot)
{
    painter.setPen(QPen(QColor(120, 120, 130), 2.2));
    painter.drawLine(centre, foot);
    painter.drawLine(foot, foot + QPointF(-10, 0));
    painter.drawLine(foot, foot + QPointF(10, 0));
    QRadialGradient brass(centre, radius);
    brass.setColorAt(0, QColor(255, 235, 140));
    brass.setColorAt(1, QColor(215, 160, 40));
    painter.setPen(QPen(QColor(160, 110, 20), 1.2));
    painter.setBrush(brass);
    painter.drawEllipse(centre, radius, radius * 0.22);
    painter.setBrush(QColor(200, 150, 40));
    painter.drawEllipse(centre, 4, 2);
}

// A drum kit in a 320 x 200 frame: bass drum in front, two toms on it, snare
// left, floor tom right, a cymbal on either side.
void drawDrumKit(QPainter &painter, const QRectF &box)
{
    enterFrame(painter, box, {320, 200});
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor shell(40, 110, 210);

    // The cymbals come first because their poles run down behind the snare and the floor tom.
    drawCymbal(painter, QPointF(40, 22), 36, QPointF(40, 196));
    drawCymbal(painter, QPointF(282, 14), 36, QPointF(282, 196));
    drawDrum(painter, QPointF(118, 58), 32, 30, shell);
    drawDrum(painter, QPointF(202, 58), 32, 30, shell);
    drawDrum(painter, QPointF(50, 120), 38, 26, shell);
    painter.setPen(QPen(QColor(120, 120, 130), 2.2));
    // The legs start at y = 150, inside the area of the floor tom's shell, which is painted next
    // and hides their upper ends.
    painter.drawLine(QPointF(276, 150), QPointF(272, 198));
    painter.drawLine(QPointF(306, 150), QPointF(310, 198));
    drawDrum(painter, QPointF(290, 110), 28, 46, shell);

    // The bass drum's front head, with a star.
    const QPointF centre(160, 132);
    painter.setPen(QPen(shell.darker(200), 2));
    painter.setBrush(shell);
    // Painted after the toms, whose lower parts it overlaps. The smaller head on top leaves a blue
    // hoop 10 units wide.
    painter.drawEllipse(centre, 68, 66);
    painter.setPen(QPen(QColor(170, 170, 180), 3));
    painter.setBrush(QColor(252, 250, 240));
    painter.drawEllipse(centre, 58, 56);
    QPainterPath star;
    // Ten corners 36 degrees apart alternate between the radii 34 and 14. Taking off a quarter
    // turn points the first one up, as y grows downwards: k = 0 gives (160, 98) and k = 1 about
    // (168.2, 120.7).
    for (int k = 0; k < 10; ++k) {
        const qreal r = k % 2 ? 14 : 34;
        const qreal angle = M_PI / 5 * k - M_PI / 2;
        const QPointF p = centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
        // The first corner must be a moveTo, since a lineTo on an empty path would draw from (0,
        // 0).
        k == 0 ? star.moveTo(p) : star.lineTo(p);
    }
    star.closeSubpath();
    painter.setPen(QPen(QColor(220, 150, 20), 1.5));
    painter.setBrush(QColor(255, 200, 40));
    painter.drawPath(star);

    // Two sticks crossed on the snare.
    painter.setPen(QPen(QColor(230, 190, 120), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20, 100), QPointF(84, 128));
    painter.drawLine(QPointF(80, 98), QPointF(18, 130));
    painter.restore();
}

// Little music notes in the free corners between the instruments.
void drawNotes(QPainter &painter)
{
    // The boxes are in image pixels, so this must be called outside any instrument's frame.
    const struct {
        QRectF box;
        const char *note;
    } notes[] = {
        {{596, 20, 36, 36}, "🎵"}, {{600, 110, 32, 32}, "🎶"}, {{598, 200, 30, 30}, "🎵"},
        {{4, 40, 30, 30}, "🎶"},   {{6, 150, 28, 28}, "🎵"},   {{340, 2, 24, 24}, "🎶"},
        {{500, 2, 24, 24}, "🎵"},
    };
    for (const auto &n : notes)
        Emoji::draw(painter, n.box, QString::fromUtf8(n.note));
}

} // namespace

// Paints from back to front and places everything by fixed boxes, so moving an instrument means
// checking its neighbours and the notes.
QImage InstrumentPicture::draw()
{
    // A new QImage holds undefined pixels; the wall's fill below covers the whole image before
    // anything else is painted.
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Below the last stop at 0.8 the wall keeps that colour.
    QLinearGradient wall(0, 0, 0, Height);
    wall.setColorAt(0, QColor(255, 246, 214));
    wall.setColorAt(0.8, QColor(255, 226, 176));
    painter.fillRect(image.rect(), wall);
    // A wooden stage floor under the piano and the drums.
    painter.fillRect(QRect(0, 436, Width, Height - 436), QColor(205, 150, 95));
    painter.setPen(QPen(QColor(175, 120, 70), 1));
    for (int y = 446; y < Height; y += 12)
        painter.drawLine(0, y, Width, y);

    // The notes come before the instruments, so an instrument would cover a note where they touch.
    drawNotes(painter);
    drawDoubleBass(painter, QRectF(44, 11, 118, 242));
    Emoji::draw(painter, QRectF(170, 12, 129, 112), QStringLiteral("🎺"));
    Emoji::draw(painter, QRectF(170, 130, 129, 126), QStringLiteral("🎷"));
    drawElectricGuitar(painter, QRectF(307, 33, 119, 209));
    drawAcousticGuitar(painter, QRectF(434, 33, 152, 214));
    // The frames stand on their boxes' bottoms: 451 here and 449 for the drums, both below the
    // floor's edge at 436, so the two rest on the boards.
    drawPiano(painter, QRectF(12, 260, 294, 191));
    drawDrumKit(painter, QRectF(315, 255, 315, 194));
    return image;
}
