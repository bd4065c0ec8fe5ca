// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "buttonart.h"

#include "paletteoutline.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>

namespace {

// Paints three small pictures in code. The two palette pictures share paintPalette, which maps the
// outline and the swatch rectangles from background coordinates into a target box and sets a dot
// on each swatch; they differ in size, ground, colour set and dot scale. The figure is built from
// simple shapes painted back to front, so the order of its calls decides what stays visible. Each
// image is filled before painting, because a new QImage holds uninitialised pixels.
const QColor kSilver(192, 192, 192);
const QColor kCream(245, 242, 204);
const QColor kWood(150, 110, 60);

// The swatches of the palette window in background coordinates, top to bottom as
// they lie; the pictures put their dots where the window has its swatches.
const QList<QRectF> kSwatches = {
    {136, 8, 57, 49}, {16, 104, 65, 49}, {72, 16, 57, 49}, {16, 48, 57, 49},
    {144, 128, 57, 49}, {80, 128, 57, 49}, {200, 112, 57, 49}, {200, 32, 57, 41},
};
// Matched to kSwatches by index: colour i belongs to swatch i, so a colour list must not be
// shorter than the swatch list.
const QList<QColor> kFirstSet = {
    {0, 255, 255}, {255, 0, 0}, {0, 0, 255}, {255, 0, 255},
    {0, 255, 0}, {255, 255, 0}, {128, 0, 0}, {128, 128, 128},
};
const QList<QColor> kSecondSet = {
    {128, 0, 128}, {128, 64, 64}, {0, 64, 128}, {255, 0, 128},
    {0, 128, 0}, {255, 255, 255}, {255, 128, 0}, {192, 192, 192},
};

// Draws the palette outline scaled into `box`, with one dot per swatch. `dotScale`
// shrinks each dot about its swatch's centre so that neighbours stay apart.
void paintPalette(QPainter &painter, const QRectF &box, const QList<QColor> &colours, qreal dotScale)
{
    // The size of the palette background, in whose coordinates both the outline and the swatches
    // are given; all three must change together.
    const QRectF source(0, 0, 275, 192);
    QTransform toBox;
    toBox.translate(box.left(), box.top());
    // QTransform applies the call made last first, so points are scaled and then moved. In a box
    // 54 wide at 1.5, x 136 becomes 136 * 54 / 275 + 1.5, about 28.2.
    toBox.scale(box.width() / source.width(), box.height() / source.height());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kWood, 1.0));
    painter.setBrush(kCream);
    // The path is mapped instead of scaling the painter, which keeps the pen widths in picture
    // pixels.
    painter.drawPath(toBox.map(PaletteOutline::path()));
    for (qsizetype i = 0; i < kSwatches.size(); ++i) {
        const QRectF swatch = toBox.mapRect(kSwatches[i]);
        QRectF dot(0, 0, swatch.width() * dotScale, swatch.height() * dotScale);
        dot.moveCenter(swatch.center());
        painter.setPen(QPen(colours[i].darker(150), 0.8));
        painter.setBrush(colours[i]);
        painter.drawEllipse(dot);
    }
    painter.restore();
}

} // namespace

QImage ButtonArt::palettePicture()
{
    QImage image(57, 40, QImage::Format_RGB32);
    image.fill(kSilver);
    QPainter painter(&image);
    // The inset leaves room for the outline's pen: 1.5 + 54 ends at 55.5 of 57 pixels, 1.5 + 37 at
    // 38.5 of 40.
    paintPalette(painter, QRectF(1.5, 1.5, 54, 37), kFirstSet, 0.8);
    return image;
}

QImage ButtonArt::colourSetPicture()
{
    QImage image(39, 28, QImage::Format_RGB32);
    image.fill(QColor(255, 228, 120));
    QPainter painter(&image);
    paintPalette(painter, QRectF(1.5, 1.5, 36, 25), kSecondSet, 0.75);
    return image;
}

QImage ButtonArt::figurePicture()
{
    QImage image(50, 49, QImage::Format_RGB32);
    image.fill(kSilver);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Drawn on a grid four times finer than the picture.
    painter.scale(0.25, 0.25);

    const QColor green(70, 180, 60);
    const QColor darkGreen(25, 95, 30);
    const QColor hair(230, 30, 20);
    // Pen widths are in grid units too: 5 here comes out as 1.25 pixels.
    const QPen outline(darkGreen, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Feet.
    painter.setPen(outline);
    painter.setBrush(green);
    painter.drawEllipse(QRectF(58, 168, 34, 20));
    painter.drawEllipse(QRectF(104, 168, 34, 20));

    // Body.
    painter.drawEllipse(QRectF(56, 100, 84, 80));

    // Red hair: flame-like tufts above the head.
    painter.setPen(QPen(QColor(150, 10, 10), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(hair);
    // The straight base at y 52 is almost wholly hidden by the head, which therefore has to be
    // drawn after the tufts.
    QPainterPath tufts(QPointF(50, 52));
    tufts.quadTo(QPointF(40, 22), QPointF(62, 6));
    tufts.quadTo(QPointF(64, 26), QPointF(80, 28));
    tufts.quadTo(QPointF(84, 4), QPointF(104, 2));
    tufts.quadTo(QPointF(100, 22), QPointF(118, 26));
    tufts.quadTo(QPointF(128, 6), QPointF(150, 10));
    tufts.quadTo(QPointF(140, 30), QPointF(152, 52));
    tufts.closeSubpath();
    painter.drawPath(tufts);

    // Head with ears.
    painter.setPen(outline);
    painter.setBrush(green);
    painter.drawEllipse(QRectF(34, 62, 22, 26));
    painter.drawEllipse(QRectF(146, 62, 22, 26));
    painter.drawEllipse(QRectF(46, 26, 110, 88));

    // Big eyes looking down at the banjo.
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(66, 44, 30, 34));
    painter.drawEllipse(QRectF(104, 44, 30, 34));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(74, 58, 15, 17));
    painter.drawEllipse(QRectF(108, 58, 15, 17));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(78, 61, 5, 5));
    painter.drawEllipse(QRectF(112, 61, 5, 5));

    // A wide grin.
    painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath grin(QPointF(76, 90));
    grin.quadTo(QPointF(101, 108), QPointF(126, 90));
    painter.drawPath(grin);

    // The banjo lies across the body: neck up to the right, round pot below left.
    painter.save();
    // Moves the origin to the pot's centre, so that x runs along the neck; with y pointing down,
    // the negative angle turns the neck upwards.
    painter.translate(86, 140);
    painter.rotate(-38);
    painter.setPen(QPen(QColor(70, 40, 15), 4));
    painter.setBrush(QColor(130, 80, 35));
    painter.drawRect(QRectF(20, -8, 96, 16));
    painter.drawRoundedRect(QRectF(112, -12, 26, 24), 6, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 220, 150));
    for (qreal x : {118.0, 130.0}) {
        painter.drawEllipse(QRectF(x - 4, -19, 8, 8));
        painter.drawEllipse(QRectF(x - 4, 11, 8, 8));
    }
    painter.setPen(QPen(QColor(120, 70, 20), 6));
    painter.setBrush(QColor(250, 244, 222));
    // Drawn after the neck, which starts at x 20, so the pot of radius 34 covers the joint.
    painter.drawEllipse(QPointF(0, 0), 34, 34);
    painter.setPen(QPen(QColor(90, 50, 20), 3));
    painter.drawLine(QPointF(-10, -3), QPointF(-10, 3));
    painter.setPen(QPen(QColor(120, 120, 120), 1.6));
    for (qreal y : {-4.5, -1.5, 1.5, 4.5})
        painter.drawLine(QPointF(-24, y), QPointF(116, y));
    // Drops the banjo's shift and turn but keeps the grid scale, which was set before the save;
    // the arms use grid coordinates again.
    painter.restore();

    // Arms: one hand strums the pot, the other holds the neck.
    painter.setPen(outline);
    painter.setBrush(green);
    QPainterPath strum(QPointF(62, 118));
    strum.quadTo(QPointF(50, 140), QPointF(76, 146));
    QPainterPath hold(QPointF(134, 118));
    hold.quadTo(QPointF(150, 116), QPointF(152, 96));
    // Without this, drawPath would also fill the area between each open curve and its chord.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(darkGreen, 14, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(strum);
    painter.drawPath(hold);
    // The green stroke of 8 over the dark one of 14 leaves a dark rim 3 units wide on both sides.
    painter.setPen(QPen(green, 8, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(strum);
    painter.drawPath(hold);
    painter.setPen(outline);
    painter.setBrush(green);
    // The hands are centred at or near the ends of the two arm curves and cover their round caps.
    painter.drawEllipse(QRectF(70, 138, 16, 16));
    painter.drawEllipse(QRectF(144, 86, 16, 16));
    return image;
}
