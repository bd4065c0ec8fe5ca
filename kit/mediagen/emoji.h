// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRectF;

// Pictures from the colour emoji font (Debian's fonts-noto-color-emoji). The font
// holds bitmaps of one size; each use renders the glyph's bitmap straight at its
// final size and angle, so it is resampled once only.
class Emoji {
public:
    // The family name the generator needs installed.
    static const QString Family;

    // The glyph of `text` on a transparent ground, `scale` times the font's size,
    // turned by `degrees` clockwise and mirrored if asked, cut to its visible
    // pixels. Throws std::runtime_error when the font draws nothing for it.
    static QImage glyph(const QString &text, qreal scale = 1, qreal degrees = 0, bool mirrored = false);

    // Draws `text` as large as fits into `box`, keeping its proportions, placed in
    // the box by `alignment`; `mirrored` flips it left to right, `degrees` turns
    // it clockwise.
    static void draw(QPainter &painter, const QRectF &box, const QString &text,
                     Qt::Alignment alignment = Qt::AlignCenter, bool mirrored = false, qreal degrees = 0);
};
