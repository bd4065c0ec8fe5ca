// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "facepicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <vector>

namespace {

const QColor Skin(255, 214, 178);
const QColor SkinShade(236, 178, 140);
const QColor Line(120, 60, 40);
const QColor Hair(156, 82, 38);
const QColor HairLight(196, 116, 58);
const QColor Shirt(60, 170, 220);

void drawBackground(QPainter &painter)
{
    QLinearGradient sky(0, 0, 0, FacePicture::Height);
    sky.setColorAt(0, QColor(255, 244, 200));
    sky.setColorAt(1, QColor(255, 212, 226));
    painter.fillRect(QRect(0, 0, FacePicture::Width, FacePicture::Height), sky);
    // Soap bubbles float behind the child.
    QRandomGenerator random(7);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
    for (int i = 0; i < 18; ++i) {
        // One draw after the other: the order of a call's arguments is the compiler's
        // choice. The height first, as GCC ordered them when the committed pictures
        // were made.
        const int y = random.bounded(FacePicture::Height);
        const int x = random.bounded(FacePicture::Width);
        const QPointF at(x, y);
        const qreal radius = 6 + random.bounded(16);
        painter.setBrush(QColor::fromHsv(random.bounded(360), 70, 255, 90));
        painter.drawEllipse(at, radius, radius);
    }
}

// The shirt over both shoulders and the neck above it. The left shoulder is
// raised (a shrug), the right one lower.
void drawBody(QPainter &painter)
{
    painter.setPen(QPen(SkinShade.darker(120), 1.5));
    painter.setBrush(SkinShade);
    painter.drawRect(QRectF(228, 380, 96, 80));

    QPainterPath shirt(QPointF(36, 500));
    shirt.lineTo(46, 420);
    shirt.cubicTo(48, 392, 70, 382, 100, 381);
    shirt.cubicTo(140, 380, 170, 381, 214, 420);
    // The neckline: a round collar under the neck.
    shirt.cubicTo(240, 456, 312, 460, 340, 426);
    shirt.cubicTo(370, 418, 410, 417, 430, 421);
    shirt.cubicTo(444, 425, 450, 440, 452, 470);
    shirt.lineTo(454, 500);
    shirt.closeSubpath();
    QLinearGradient cloth(0, 380, 0, 500);
    cloth.setColorAt(0, Shirt.lighter(115));
    cloth.setColorAt(1, Shirt.darker(115));
    painter.setPen(QPen(Shirt.darker(170), 2.5));
    painter.setBrush(cloth);
    painter.drawPath(shirt);

    // White dots on the shirt.
    painter.save();
    painter.setClipPath(shirt);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    for (int y = 392; y < 500; y += 24)
        for (int x = 40 + (y / 24 % 2) * 12; x < 460; x += 24)
            painter.drawEllipse(QPointF(x, y), 4.5, 4.5);
    painter.restore();

    QPainterPath collar(QPointF(214, 420));
    collar.cubicTo(240, 456, 312, 460, 340, 426);
    painter.strokePath(collar, QPen(QColor(255, 255, 255), 6, Qt::SolidLine, Qt::RoundCap));
}

// The face, from the temples to the chin; the hair covers its top.
QPainterPath facePath()
{
    QPainterPath face(QPointF(282, 150));
    face.cubicTo(340, 150, 384, 190, 384, 262);
    face.cubicTo(385, 330, 362, 372, 330, 400);
    face.cubicTo(310, 418, 294, 424, 278, 424);
    face.cubicTo(258, 424, 238, 414, 218, 398);
    face.cubicTo(182, 370, 164, 330, 164, 262);
    face.cubicTo(164, 190, 222, 150, 282, 150);
    face.closeSubpath();
    return face;
}

void drawFace(QPainter &painter)
{
    const QPainterPath face = facePath();
    QRadialGradient shade(QPointF(268, 280), 170);
    shade.setColorAt(0, Skin.lighter(104));
    shade.setColorAt(0.75, Skin);
    shade.setColorAt(1, SkinShade);
    painter.setPen(QPen(Line, 2.2));
    painter.setBrush(shade);
    painter.drawPath(face);

    // Rosy cheeks with a few freckles.
    for (const auto &[centre, rx, ry] : {std::tuple{QPointF(200, 346), 27.0, 21.0},
                                         std::tuple{QPointF(342, 340), 18.0, 18.0}}) {
        QRadialGradient blush(centre, rx);
        blush.setColorAt(0, QColor(255, 120, 140, 170));
        blush.setColorAt(1, QColor(255, 120, 140, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(blush);
        painter.drawEllipse(centre, rx, ry);
        painter.setBrush(QColor(200, 120, 80, 150));
        for (const QPointF &d : {QPointF(-8, -8), QPointF(3, -11), QPointF(10, -4)})
            painter.drawEllipse(centre + d * (rx / 27), 1.8, 1.8);
    }

    // Eyebrows, raised happily.
    painter.setPen(QPen(Hair.darker(120), 5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath browLeft(QPointF(206, 248));
    browLeft.quadTo(229, 232, 254, 244);
    QPainterPath browRight(QPointF(316, 250));
    browRight.quadTo(337, 238, 358, 250);
    painter.drawPath(browLeft);
    painter.drawPath(browRight);

    // Wide open eyes: a round white with the whole iris inside it, white above
    // and below, a round pupil with a shine, a thin lash line and two lashes at
    // the outer corner. The right eye is a little smaller, as the head turns.
    struct Eye {
        QPointF centre;
        qreal rx, ry, iris;
        qreal outward; // -1: the outer corner is on the left
    };
    for (const Eye &e : {Eye {QPointF(229.5, 276), 23, 15, 9, -1}, Eye {QPointF(335.5, 279.5), 19, 13, 7.5, 1}}) {
        painter.setPen(QPen(Line, 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(e.centre, e.rx, e.ry);
        painter.setPen(Qt::NoPen);
        QRadialGradient iris(e.centre, e.iris);
        iris.setColorAt(0, QColor(90, 160, 225));
        iris.setColorAt(1, QColor(30, 90, 170));
        painter.setBrush(iris);
        painter.drawEllipse(e.centre, e.iris, e.iris);
        painter.setBrush(QColor(20, 20, 30));
        painter.drawEllipse(e.centre, e.iris * 0.55, e.iris * 0.55);
        painter.setBrush(Qt::white);
        painter.drawEllipse(e.centre + QPointF(-e.iris * 0.4, -e.iris * 0.4), e.iris * 0.22, e.iris * 0.22);

        painter.setPen(QPen(QColor(70, 40, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        const QRectF box(e.centre - QPointF(e.rx, e.ry), QSizeF(2 * e.rx, 2 * e.ry));
        painter.drawArc(box, 25 * 16, 130 * 16);
        const QPointF corner = e.centre + QPointF(e.outward * e.rx * 0.88, -e.ry * 0.5);
        painter.drawLine(corner, corner + QPointF(e.outward * 6, -4));
        const QPointF upper = e.centre + QPointF(e.outward * e.rx * 0.62, -e.ry * 0.8);
        painter.drawLine(upper, upper + QPointF(e.outward * 5, -6));
    }

    // Nose: a soft bridge and a round tip.
    painter.setPen(QPen(SkinShade, 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath bridge(QPointF(280, 292));
    bridge.cubicTo(278, 304, 276, 312, 277, 320);
    painter.drawPath(bridge);
    QRadialGradient tip(QPointF(286, 328), 22);
    tip.setColorAt(0, Skin.lighter(106));
    tip.setColorAt(1, SkinShade);
    painter.setPen(QPen(SkinShade.darker(125), 1.5));
    painter.setBrush(tip);
    painter.drawEllipse(QPointF(290, 331), 17, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 80, 60));
    painter.drawEllipse(QPointF(282, 337), 3.5, 2.2);
    painter.drawEllipse(QPointF(299, 337), 3.5, 2.2);

    // A wide open smile with teeth and tongue.
    QPainterPath mouth(QPointF(251, 366));
    mouth.cubicTo(270, 372, 296, 372, 313, 364);
    mouth.cubicTo(308, 386, 294, 391, 282, 391);
    mouth.cubicTo(266, 391, 254, 384, 251, 366);
    mouth.closeSubpath();
    painter.setPen(QPen(QColor(150, 30, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(190, 40, 55));
    painter.drawPath(mouth);
    painter.save();
    painter.setClipPath(mouth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(250, 360, 64, 13));
    painter.setBrush(QColor(255, 130, 140));
    painter.drawEllipse(QPointF(284, 392), 18, 9);
    painter.restore();

    // Chin: a little dimple and a shine.
    painter.setPen(QPen(SkinShade.darker(110), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath dimple(QPointF(268, 408));
    dimple.quadTo(279, 414, 290, 408);
    painter.drawPath(dimple);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QPointF(279, 399), 12, 4);
}

// Curly hair that frames the face: from the crown down past the ears' tops on
// both sides, with a fringe over the top of the forehead and the temples. It is
// a solid ring around the face with curls along both its edges and over the
// crown, each curl a circle with a lighter crescent.
struct Curl {
    QPointF centre;
    qreal radius;
};

// Curls at even steps along a path, from its start to its end.
void addCurls(std::vector<Curl> &curls, const QPainterPath &along, int count, qreal radius)
{
    for (int i = 0; i < count; ++i)
        curls.push_back({along.pointAtPercent(qreal(i) / (count - 1)), radius});
}

void drawHair(QPainter &painter)
{
    // The outer edge from the left end over the crown to the right end.
    QPainterPath outer(QPointF(150, 318));
    outer.cubicTo(138, 270, 134, 200, 146, 150);
    outer.cubicTo(162, 86, 214, 62, 274, 62);
    outer.cubicTo(334, 62, 386, 86, 400, 150);
    outer.cubicTo(412, 200, 410, 270, 398, 318);
    // The fringe's edge, from the right temple over the forehead to the left one.
    QPainterPath fringe(QPointF(380, 256));
    fringe.cubicTo(382, 214, 368, 182, 334, 172);
    fringe.cubicTo(304, 164, 244, 164, 214, 172);
    fringe.cubicTo(180, 182, 168, 214, 170, 252);

    QPainterPath ring = outer;
    ring.connectPath(fringe);
    ring.closeSubpath();

    std::vector<Curl> curls;
    addCurls(curls, outer, 26, 18);
    addCurls(curls, fringe, 15, 13);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 7 - row; ++i)
            curls.push_back({QPointF(198 + row * 13 + i * 26, 96 + row * 26), 19});

    QPainterPath hair = ring;
    for (const Curl &c : curls)
        hair.addEllipse(c.centre, c.radius, c.radius);
    hair.setFillRule(Qt::WindingFill);
    hair = hair.simplified();
    painter.setPen(QPen(Hair.darker(150), 2));
    painter.setBrush(Hair);
    painter.drawPath(hair);
    painter.setPen(QPen(HairLight, 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (const Curl &c : curls) {
        const qreal r = c.radius * 0.55;
        painter.drawArc(QRectF(c.centre - QPointF(r, r), QSizeF(2 * r, 2 * r)), 60 * 16, 110 * 16);
    }
}

// Ears larger than their regions, so a press anywhere in a region lands on the
// ear: the left one turned to the viewer, the right one seen more from the side.
// They are drawn over the hair but not over the face, whose edge they meet.
void drawEars(QPainter &painter)
{
    QPainterPath left(QPointF(170, 232));
    left.cubicTo(150, 206, 116, 216, 118, 262);
    left.cubicTo(119, 304, 132, 336, 156, 334);
    left.cubicTo(168, 333, 172, 320, 170, 300);
    left.closeSubpath();
    QPainterPath right(QPointF(376, 252));
    right.cubicTo(392, 232, 408, 248, 406, 282);
    right.cubicTo(405, 316, 400, 342, 388, 342);
    right.cubicTo(380, 342, 376, 332, 376, 320);
    right.closeSubpath();
    painter.save();
    QPainterPath outsideFace;
    outsideFace.addRect(QRectF(0, 0, FacePicture::Width, FacePicture::Height));
    painter.setClipPath(outsideFace.subtracted(facePath()));
    painter.setPen(QPen(Line, 2));
    painter.setBrush(Skin);
    painter.drawPath(left);
    painter.drawPath(right);

    // The rim's inner curve.
    painter.setPen(QPen(SkinShade.darker(115), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath innerLeft(QPointF(158, 236));
    innerLeft.cubicTo(132, 234, 128, 292, 150, 312);
    painter.drawPath(innerLeft);
    QPainterPath innerRight(QPointF(386, 256));
    innerRight.cubicTo(400, 256, 400, 306, 390, 322);
    painter.drawPath(innerRight);
    painter.restore();
}

} // namespace

QImage FacePicture::draw()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackground(painter);
    drawBody(painter);
    drawFace(painter);
    drawHair(painter);
    drawEars(painter);
    return image;
}
