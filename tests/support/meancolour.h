// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// The mean colour of the pixels of `cell`, which lies inside `image`: what a
// picture shows there once dithering and compression noise are averaged out.
inline QColor meanColour(const QImage &image, const QRect &cell)
{
    int red = 0, green = 0, blue = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    const int count = cell.width() * cell.height();
    return QColor(red / count, green / count, blue / count);
}
