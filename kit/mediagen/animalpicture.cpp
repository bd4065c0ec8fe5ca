// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animalpicture.h"

#include "emoji.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Paints a farm scene back to front into one image: the landscape first, then emoji animals scaled
// into fixed boxes, so whatever is drawn later covers what lies beneath it. The landscape has to
// come first because it fills every pixel of an image whose memory starts out uninitialised. The
// helpers share one painter and leave their pen and brush set on it, so the order of calls
// matters: the hills and the meadow have no outline only because the sun and the clouds switched
// the pen off.
void drawCloud(QPainter &painter, const QPointF &at, qreal size)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawEllipse(at, size, size * 0.6);
    painter.drawEllipse(at + QPointF(-size * 0.8, size * 0.15), size * 0.6, size * 0.45);
    painter.drawEllipse(at + QPointF(size * 0.8, size * 0.15), size * 0.65, size * 0.45);
}

void drawLandscape(QPainter &painter)
{
    QLinearGradient sky(0, 0, 0, 230);
    sky.setColorAt(0, QColor(120, 195, 250));
    sky.setColorAt(1, QColor(205, 235, 255));
    // The fill must reach below the hills' upper edge, which never dips under y 200; together the
    // two leave no pixel unpainted.
    painter.fillRect(QRectF(0, 0, AnimalPicture::Width, 240), sky);

    // The sun peeks out of the top left corner, clear of the bird.
    QRadialGradient sun(QPointF(18, 14), 60);
    sun.setColorAt(0, QColor(255, 240, 120));
    sun.setColorAt(0.6, QColor(255, 215, 60));
    // Alpha reaches 0 at radius 60, the radius of the ellipse drawn below, so the glow fades out
    // without a visible rim.
    sun.setColorAt(1, QColor(255, 215, 60, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(18, 14), 60, 60);
    drawCloud(painter, QPointF(250, 28), 30);
    drawCloud(painter, QPointF(560, 26), 26);

    // Rolling green hills, then the meadow.
    painter.setBrush(QColor(140, 205, 100));
    QPainterPath hills(QPointF(0, 200));
    hills.cubicTo(120, 150, 240, 170, 340, 190);
    hills.cubicTo(450, 160, 580, 150, AnimalPicture::Width, 185);
    hills.lineTo(AnimalPicture::Width, AnimalPicture::Height);
    hills.lineTo(0, AnimalPicture::Height);
    hills.closeSubpath();
    painter.drawPath(hills);
    QLinearGradient grass(0, 200, 0, AnimalPicture::Height);
    grass.setColorAt(0, QColor(120, 195, 80));
    grass.setColorAt(1, QColor(80, 160, 55));
    painter.setBrush(grass);
    QPainterPath meadow(QPointF(0, 235));
    meadow.cubicTo(200, 215, 450, 225, AnimalPicture::Width, 210);
    meadow.lineTo(AnimalPicture::Width, AnimalPicture::Height);
    meadow.lineTo(0, AnimalPicture::Height);
    meadow.closeSubpath();
    painter.drawPath(meadow);

    // A white wooden fence along the hills.
    painter.setPen(QPen(QColor(150, 120, 90), 1.2));
    painter.setBrush(QColor(250, 245, 235));
    for (int x = 4; x < AnimalPicture::Width; x += 34) {
        // Posts and rails use the same wave, so the rails follow the posts. At x = 4 the ground is
        // about 206.4 and the post runs from 172.4 to 208.4, its foot 2 below the ground line.
        const qreal ground = 206 + 10 * std::sin(x / 90.0);
        painter.drawRect(QRectF(x, ground - 34, 8, 36));
    }
    for (const qreal y : {-26.0, -12.0}) {
        QPainterPath rail;
        // Steps of 10 land exactly on 680, so the rail reaches the right edge.
        for (int x = 0; x <= AnimalPicture::Width; x += 10) {
            const QPointF p(x, 206 + 10 * std::sin(x / 90.0) + y);
            x == 0 ? rail.moveTo(p) : rail.lineTo(p);
        }
        painter.strokePath(rail, QPen(QColor(250, 245, 235), 5));
    }

    // Flowers in the grass, where no animal stands.
    const QPointF flowers[] = {{330, 440}, {352, 458}, {640, 440}, {600, 462}, {30, 462}, {240, 468}, {500, 462}};
    for (const QPointF &f : flowers)
        Emoji::draw(painter, QRectF(f - QPointF(10, 10), QSizeF(20, 20)), QStringLiteral("🌼"));
}

} // namespace

QImage AnimalPicture::draw()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawLandscape(painter);

    Emoji::draw(painter, QRectF(78, 37, 81, 106), QStringLiteral("🐦"), Qt::AlignCenter);
    Emoji::draw(painter, QRectF(174, 68, 123, 131), QStringLiteral("🐈"), Qt::AlignHCenter | Qt::AlignBottom);
    Emoji::draw(painter, QRectF(313, 26, 172, 171), QStringLiteral("🐕"), Qt::AlignHCenter | Qt::AlignBottom, true);
    Emoji::draw(painter, QRectF(497, 59, 156, 131), QStringLiteral("🐓"), Qt::AlignHCenter | Qt::AlignBottom, true);
    // The cow stands left in its region; the frog sits in front of its head.
    Emoji::draw(painter, QRectF(13, 211, 292, 239), QStringLiteral("🐄"), Qt::AlignLeft | Qt::AlignBottom);
    // The galloping horse is drawn a little longer, to fill its wide region.
    const qreal stretch = 1.35;
    const QRectF horse(362, 231, 297, 184);
    painter.save();
    painter.translate(horse.center().x(), 0);
    painter.scale(stretch, 1);
    // Emoji::draw keeps the glyph's proportions, so the widening has to come from the painter. The
    // box is narrowed to match: 297 / 1.35 = 220 wide around 0, which scaled and moved by 510.5
    // covers 362 to 659 again.
    Emoji::draw(painter, QRectF(-horse.width() / stretch / 2, horse.top(), horse.width() / stretch, horse.height()),
                QStringLiteral("🐎"), Qt::AlignHCenter | Qt::AlignBottom, true);
    // Without this the frog would be stretched and shifted as well.
    painter.restore();
    Emoji::draw(painter, QRectF(258, 331, 86, 69), QStringLiteral("🐸"));
    return image;
}
