// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/floodfill.h"

#include <algorithm>
#include <deque>

namespace {

constexpr QRgb RgbMask = 0x00FFFFFF;

} // namespace

bool floodFill(QImage &image, QPoint start, QRgb colour)
{
    if (!image.rect().contains(start))
        return false;
    const QRgb target = image.pixel(start) & RgbMask;
    const QRgb paint = colour | ~RgbMask;
    if ((paint & RgbMask) == target)
        return false;
    if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);

    const int width = image.width();
    const int height = image.height();
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto row = [bits, stride](int y) { return reinterpret_cast<QRgb *>(bits + y * stride); };
    const auto matches = [target](QRgb pixel) { return (pixel & RgbMask) == target; };

    // Scanline fill: a seed grows into the whole run of its row, which is painted
    // at once; the rows above and below get one seed per run touching it. Painted
    // pixels no longer match, so no pixel is painted twice and the fill ends.
    // Seeds are taken first in, first out: the queue then holds about one front
    // of the fill, where a stack would pile up a seed for most of the pixels of
    // a page dotted with small holes.
    std::deque<QPoint> seeds{start};
    while (!seeds.empty()) {
        const QPoint seed = seeds.front();
        seeds.pop_front();
        QRgb *const line = row(seed.y());
        if (!matches(line[seed.x()]))
            continue;
        int left = seed.x();
        while (left > 0 && matches(line[left - 1]))
            --left;
        int right = seed.x();
        while (right + 1 < width && matches(line[right + 1]))
            ++right;
        std::fill(line + left, line + right + 1, paint);

        for (const int y : {seed.y() - 1, seed.y() + 1}) {
            if (y < 0 || y >= height)
                continue;
            const QRgb *const next = row(y);
            for (int x = left; x <= right; ++x) {
                if (!matches(next[x]))
                    continue;
                seeds.emplace_back(x, y);
                while (x + 1 <= right && matches(next[x + 1]))
                    ++x;
            }
        }
    }
    return true;
}
