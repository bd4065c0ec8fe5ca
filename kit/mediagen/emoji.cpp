// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "emoji.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QtMath>

#include <stdexcept>

// Renders emoji text to an image cropped to its visible pixels and paints it as large as a given
// box allows. Drawing runs the glyph renderer twice, at scale 1 to learn the cropped size and then
// at the scale that fits, so the final picture needs hardly any resampling to reach its target
// size.
const QString Emoji::Family = QStringLiteral("Noto Color Emoji");

namespace {

// The pixel size of the font's bitmaps: text of this size shows them unscaled.
constexpr int StrikePixels = 109;

QRect visibleBounds(const QImage &image)
{
    // The limits start inverted, so the first visible pixel sets all four; right still at -1 means
    // that none was found.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QImage Emoji::glyph(const QString &text, qreal scale, qreal degrees, bool mirrored)
{
    // Large enough for the glyph's square at any angle.
    const int side = qCeil(StrikePixels * scale * 2);
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // These calls act on the glyph in reverse order: it is flipped and scaled about its
        // centre, then rotated, then moved to the middle of the canvas.
        painter.translate(side / 2.0, side / 2.0);
        painter.rotate(degrees);
        painter.scale(mirrored ? -scale : scale, scale);
        QFont font(Family);
        font.setPixelSize(StrikePixels);
        painter.setFont(font);
        painter.drawText(QRectF(-StrikePixels, -StrikePixels, StrikePixels * 2, StrikePixels * 2), Qt::AlignCenter,
                         text);
    }
    const QRect bounds = visibleBounds(canvas);
    if (bounds.isNull())
        throw std::runtime_error("no emoji picture for " + text.toStdString());
    return canvas.copy(bounds);
}

void Emoji::draw(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment alignment,
                 bool mirrored, qreal degrees)
{
    // Measure at the font's size, then render again at the size that fits.
    const QSizeF natural = glyph(text, 1, degrees, mirrored).size();
    // The tighter side decides: a 50 x 100 glyph in an 86 x 69 box gets min(1.72, 0.69) = 0.69.
    const qreal scale = std::min(box.width() / natural.width(), box.height() / natural.height());
    const QImage picture = glyph(text, scale, degrees, mirrored);
    // The cropped picture measures whole pixels and can miss the box slightly; this makes one side
    // fit exactly.
    const QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    // The target is already centred, so each flag overrides one axis and the centring flags need
    // no branch.
    if (alignment & Qt::AlignLeft)
        target.moveLeft(box.left());
    if (alignment & Qt::AlignRight)
        target.moveRight(box.right());
    if (alignment & Qt::AlignTop)
        target.moveTop(box.top());
    if (alignment & Qt::AlignBottom)
        target.moveBottom(box.bottom());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}
