// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "smileyart.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace {

const QColor kSilver(192, 192, 192);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kTongue(255, 120, 140);

// A point of the face given in parts of its box.
QPointF at(const QRectF &box, qreal x, qreal y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

QRectF oval(const QRectF &box, qreal cx, qreal cy, qreal w, qreal h)
{
    return {at(box, cx - w / 2, cy - h / 2), at(box, cx + w / 2, cy + h / 2)};
}

// The open mouth: a gently curved upper lip and a deep round lower lip.
QPainterPath mouthPath(const QRectF &box)
{
    QPainterPath path(at(box, 0.25, 0.585));
    path.quadTo(at(box, 0.5, 0.665), at(box, 0.75, 0.585));
    path.cubicTo(at(box, 0.72, 0.90), at(box, 0.28, 0.90), at(box, 0.25, 0.585));
    path.closeSubpath();
    return path;
}

} // namespace

void SmileyArt::paintFace(QPainter &painter, const QRectF &box, bool crispYellow)
{
    const qreal outline = box.width() * 0.028;
    painter.save();
    painter.setPen(Qt::NoPen);

    // The outline's outer edge meets only the ground, so it may be smooth.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(kBlack);
    painter.drawEllipse(box);

    painter.setRenderHint(QPainter::Antialiasing, !crispYellow);
    painter.setBrush(kYellow);
    painter.drawEllipse(box.adjusted(outline, outline, -outline, -outline));

    painter.setBrush(kBlack);
    for (qreal cx : {0.355, 0.645})
        painter.drawEllipse(oval(box, cx, 0.37, 0.125, 0.19));

    const QPainterPath mouth = mouthPath(box);
    QPainterPathStroker lip;
    lip.setWidth(outline * 2);
    lip.setJoinStyle(Qt::RoundJoin);
    lip.setCapStyle(Qt::RoundCap);
    painter.drawPath(mouth.united(lip.createStroke(mouth)));
    // Smile dimples at the corners of the mouth, a little finer than the lips.
    QPainterPathStroker crease;
    crease.setWidth(outline * 1.4);
    crease.setCapStyle(Qt::RoundCap);
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath dimple(at(box, 0.5 + side * 0.225, 0.55));
        dimple.quadTo(at(box, 0.5 + side * 0.28, 0.58), at(box, 0.5 + side * 0.27, 0.63));
        painter.drawPath(crease.createStroke(dimple));
    }

    // Everything below lies on black only: smooth edges are safe.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath inner = mouth.subtracted(lip.createStroke(mouth));
    painter.setBrush(kRed);
    painter.drawPath(inner);
    painter.setClipPath(inner);
    painter.setBrush(kTongue);
    painter.drawEllipse(oval(box, 0.5, 0.83, 0.3, 0.16));
    painter.setClipping(false);

    painter.setBrush(kWhite);
    for (qreal cx : {0.335, 0.625})
        painter.drawEllipse(oval(box, cx, 0.33, 0.045, 0.06));
    painter.restore();
}

QImage SmileyArt::startPicture()
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(kSilver);
    QPainter painter(&image);
    // Centred a little high, so the face stays clear of the two picture buttons
    // that lie over the bottom corners.
    paintFace(painter, QRectF(16, 12, 268, 268), true);
    return image;
}

QImage SmileyArt::largeIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintFace(painter, QRectF(0, 0, size, size).adjusted(0.5, 0.5, -0.5, -0.5), false);
    return image;
}

QImage SmileyArt::smallIcon()
{
    // At this size a smooth drawing would smear: the icon is laid out pixel by
    // pixel. A region's edge is the ring of its pixels that touch the outside.
    QPainterPath face;
    face.addEllipse(QPointF(16, 16), 15.8, 15.8);
    QPainterPath eyes;
    eyes.addEllipse(QRectF(9, 7, 4, 7.4));
    eyes.addEllipse(QRectF(19, 7, 4, 7.4));
    QPainterPath mouth(QPointF(6.6, 17.6));
    mouth.quadTo(QPointF(16, 21.6), QPointF(25.4, 17.6));
    mouth.cubicTo(QPointF(24.8, 28.8), QPointF(7.2, 28.8), QPointF(6.6, 17.6));
    mouth.closeSubpath();

    auto covers = [](const QPainterPath &path, int x, int y) {
        return path.contains(QPointF(x + 0.5, y + 0.5));
    };
    auto onEdge = [&](const QPainterPath &path, int x, int y) {
        return covers(path, x, y)
            && (!covers(path, x - 1, y) || !covers(path, x + 1, y) || !covers(path, x, y - 1)
                || !covers(path, x, y + 1));
    };

    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!covers(face, x, y))
                continue;
            QColor colour = kYellow;
            if (onEdge(face, x, y) || covers(eyes, x, y) || onEdge(mouth, x, y))
                colour = kBlack;
            else if (covers(mouth, x, y))
                colour = kRed;
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}
