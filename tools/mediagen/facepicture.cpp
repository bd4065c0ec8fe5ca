/*
 * Paints the portrait from back to front with one painter and fixed coordinates: background, body,
 * ears, face and hair. The order matters, since the face covers the upper end of the neck and the
 * hair covers the top of the face. Pen and brush carry over from one step to the next, while
 * clipping is enclosed in save() and restore(). The only random numbers come from a generator with
 * a fixed seed, used for the background.
 */
#include "facepicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>

namespace {

// Many outlines and shadings are derived from these with lighter() and darker(), so they follow
// when a base colour changes.
const QColor Skin(255, 214, 178);
const QColor SkinShade(236, 178, 140);
const QColor Line(120, 60, 40);
const QColor Hair(156, 82, 38);
const QColor HairLight(196, 116, 58);
const QColor Shirt(60, 170, 220);

// Has to run first: a new QImage holds undefined pixels, and the fill over the full size gives
// each one a value.
void drawBackground(QPainter &painter)
{
    QLinearGradient sky(0, 0, 0, FacePicture::Height);
    sky.setColorAt(0, QColor(255, 244, 200));
    sky.setColorAt(1, QColor(255, 212, 226));
    painter.fillRect(QRect(0, 0, FacePicture::Width, FacePicture::Height), sky);
    // Soap bubbles float behind the child.
    QRandomGenerator random(7);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
    // Radii run from 6 to 21. A centre may fall anywhere in the picture, so some bubbles are cut
    // by its edge or covered by the child.
    for (int i = 0; i < 18; ++i) {
        const QPointF at(random.bounded(FacePicture::Width), random.bounded(FacePicture::Height));
        const qreal radius = 6 + random.bounded(16);
        painter.setBrush(QColor::fromHsv(random.bounded(360), 70, 255, 90));
        painter.drawEllipse(at, radius, radius);
    }
}

// The shirt over both shoulders and the neck above it. The left shoulder is
// raised (a shrug), the right one lower.
void drawBody(QPainter &painter)
{
    // The neck is a plain rectangle whose ends are not meant to be seen: the shirt, drawn next,
    // covers the lower one and the face later the upper one.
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
    // The grid of dots is larger than the shirt, and the clip cuts it to the cloth. Without the
    // restore() afterwards the clip would also cut the collar, the ears and the face.
    painter.setClipPath(shirt);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    // Every other row is shifted by half a step: y = 392 gives 392 / 24 = 16, even, so x starts at
    // 40; y = 416 gives 17, odd, so x starts at 52.
    for (int y = 392; y < 500; y += 24)
        for (int x = 40 + (y / 24 % 2) * 12; x < 460; x += 24)
            painter.drawEllipse(QPointF(x, y), 4.5, 4.5);
    painter.restore();

    // The same curve as the neckline in the shirt's path. Change both together, or the white band
    // leaves the edge of the cloth.
    QPainterPath collar(QPointF(214, 420));
    collar.cubicTo(240, 456, 312, 460, 340, 426);
    painter.strokePath(collar, QPen(QColor(255, 255, 255), 6, Qt::SolidLine, Qt::RoundCap));
}

void drawEars(QPainter &painter)
{
    painter.setPen(QPen(Line, 2));
    painter.setBrush(Skin);
    // The ears just meet the sides of facePath(): this one ends at x = 147 + 16 = 163 beside the
    // face's 164, the other begins at 389.5 - 5 = 384.5 beside 384. If the face gets wider or
    // narrower, they have to move too.
    painter.drawEllipse(QPointF(147, 277), 16, 42);
    painter.drawEllipse(QPointF(389.5, 292), 5, 33);
    painter.setPen(QPen(SkinShade.darker(115), 2.5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath inner(QPointF(152, 250));
    inner.cubicTo(138, 258, 138, 296, 152, 304);
    painter.drawPath(inner);
}

// The face, from the temples to the chin; the hair covers its top.
QPainterPath facePath()
{
    // Runs clockwise from the top of the forehead. At the top, the temples and the chin's lowest
    // point the control points on both sides lie on nearly one line with the joint, which keeps
    // the outline smooth; moving just one of them makes a corner.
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
    // Shading sets in at 0.75 of the radius, 127.5 pixels from the centre. The chin's lowest
    // point, about 144 away, is already darkened, while the left side at x = 164, about 104 away,
    // is not.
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
        // The offsets are laid out for the left cheek, 27 wide. On the right one they shrink by 18
        // / 27, so (-8, -8) becomes about (-5.3, -5.3); the dots keep their size.
        for (const QPointF &d : {QPointF(-8, -8), QPointF(3, -11), QPointF(10, -4)})
            painter.drawEllipse(centre + d * (rx / 27), 1.8, 1.8);
    }

    // Eyebrows, raised happily.
    painter.setPen(QPen(Hair.darker(120), 5, Qt::SolidLine, Qt::RoundCap));
    // drawPath() fills open curves as well, so the freckles' brush must be gone before the brows
    // are drawn.
    painter.setBrush(Qt::NoBrush);
    QPainterPath browLeft(QPointF(206, 254));
    browLeft.quadTo(228, 240, 254, 250);
    QPainterPath browRight(QPointF(316, 254));
    browRight.quadTo(336, 244, 356, 256);
    painter.drawPath(browLeft);
    painter.drawPath(browRight);

    // Eyes: white, a large blue iris, pupil and a shine.
    for (const auto &[centre, rx, ry] : {std::tuple{QPointF(229.5, 276), 26.0, 12.5},
                                         std::tuple{QPointF(335.5, 279.5), 22.0, 10.5}}) {
        QPainterPath eye;
        eye.moveTo(centre + QPointF(-rx, 0));
        // A cubic curve rises to three quarters of its control points' height, hence the 1.33:
        // with ry = 12.5 they lie 16.6 above the centre and the curve peaks at about 12.5.
        eye.cubicTo(centre + QPointF(-rx * 0.5, -ry * 1.33), centre + QPointF(rx * 0.5, -ry * 1.33),
                    centre + QPointF(rx, 0));
        eye.cubicTo(centre + QPointF(rx * 0.5, ry * 1.33), centre + QPointF(-rx * 0.5, ry * 1.33),
                    centre + QPointF(-rx, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(eye);
        painter.save();
        // The iris is slightly taller than the eye, 1.05 times ry, so the clip trims it at top and
        // bottom.
        painter.setClipPath(eye);
        const QPointF look = centre + QPointF(rx * 0.1, 0);
        QRadialGradient iris(look, ry * 1.05);
        iris.setColorAt(0, QColor(80, 150, 220));
        iris.setColorAt(1, QColor(30, 90, 170));
        painter.setBrush(iris);
        painter.drawEllipse(look, ry * 1.05, ry * 1.05);
        painter.setBrush(QColor(20, 20, 30));
        painter.drawEllipse(look, ry * 0.5, ry * 0.5);
        painter.setBrush(Qt::white);
        painter.drawEllipse(look + QPointF(-ry * 0.35, -ry * 0.4), ry * 0.25, ry * 0.25);
        painter.restore();
        painter.setPen(QPen(QColor(60, 35, 30), 3, Qt::SolidLine, Qt::RoundCap));
        QPainterPath lid(centre + QPointF(-rx, 0));
        lid.cubicTo(centre + QPointF(-rx * 0.5, -ry * 1.33), centre + QPointF(rx * 0.5, -ry * 1.33),
                    centre + QPointF(rx, 0));
        painter.drawPath(lid);
    }

    // Nose: a soft bridge and a round tip.
    painter.setPen(QPen(SkinShade, 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath bridge(QPointF(280, 292));
    bridge.cubicTo(278, 304, 276, 312, 277, 320);
    painter.drawPath(bridge);
    // The gradient's centre lies up and left of the ellipse's, which puts the light on that side
    // of the tip.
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
    // Teeth and tongue are simple shapes that reach beyond the mouth and get their outline from
    // the clip. The tongue's centre at y = 392 is just below the mouth's lowest point, 391, so
    // only its upper part shows.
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

// Curly hair: a dome of curls with a fringe, inside the hair's region. Each curl
// is a circle with a lighter crescent.
void drawHair(QPainter &painter)
{
    struct Curl {
        QPointF centre;
        qreal radius;
    };
    // The curls are collected first because they are needed twice: as parts of one common outline
    // and then one by one for the highlights.
    std::vector<Curl> curls;
    // The dome's rim: curls around a half ellipse from side to side.
    for (int i = 0; i <= 16; ++i) {
        // Goes from the left side over the top to the right: i = 0 gives (155, 150), i = 8 gives
        // (273, 70) and i = 16 gives (391, 150).
        const qreal angle = M_PI * i / 16;
        const QPointF at(273 - std::cos(angle) * 118, 150 - std::sin(angle) * 80);
        curls.push_back({at, 20});
    }
    // The fill and the fringe along the forehead.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 8 - row; ++i)
            curls.push_back({QPointF(190 + row * 14 + i * 24, 94 + row * 22), 21});
    // The lowest curls reach y = 165 + 14 = 179. That hides the face's upper edge, which starts at
    // 150, and stays well above the brows.
    for (int i = 0; i < 10; ++i)
        curls.push_back({QPointF(180 + i * 21, 163 + (i % 2) * 2), 14});
    curls.push_back({QPointF(156, 162), 17});
    curls.push_back({QPointF(392, 162), 17});

    // A solid dome under the curls, so no gap shows the head through them.
    QPainterPath mass;
    mass.moveTo(155, 166);
    // The same half ellipse as the rim of curls, so the two must change together. Qt counts angles
    // counter-clockwise, so -180 from the left end leads over the top to the right end.
    mass.arcTo(QRectF(273 - 118, 150 - 80, 236, 160), 180, -180);
    mass.lineTo(391, 166);
    mass.closeSubpath();
    for (const Curl &c : curls)
        mass.addEllipse(c.centre, c.radius, c.radius);
    // Has to be set before simplified(), which goes by the fill rule: with the default odd-even
    // rule, places where two curls overlap would become holes. Merging the shapes leaves a single
    // outline, where the pen would otherwise draw every circle.
    mass.setFillRule(Qt::WindingFill);
    mass = mass.simplified();
    painter.setPen(QPen(Hair.darker(150), 2));
    painter.setBrush(Hair);
    painter.drawPath(mass);
    painter.setPen(QPen(HairLight, 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (const Curl &c : curls) {
        const qreal r = c.radius * 0.55;
        // drawArc() takes sixteenths of a degree. The arc starts at 60 degrees and runs 110
        // counter-clockwise to 170, so the light falls on each curl's upper left.
        painter.drawArc(QRectF(c.centre - QPointF(r, r), QSizeF(2 * r, 2 * r)), 60 * 16, 110 * 16);
    }
}

} // namespace

QImage FacePicture::draw()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackground(painter);
    drawBody(painter);
    drawEars(painter);
    drawFace(painter);
    drawHair(painter);
    return image;
}
