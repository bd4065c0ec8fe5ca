// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "thumbnail.h"

#include <vector>

namespace {
constexpr int ThumbSize = 48;
// How far the page's lines are thickened (in page pixels) before the reduction
// to about a tenth of the size, so that they come out dark and not pale grey.
constexpr int Grow = 2;
}

QImage thumbnailOf(const QImage &page)
{
    const int w = page.width(), h = page.height();
    std::vector<bool> black(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            black[size_t(y) * w + x] = qGray(page.pixel(x, y)) < 128;
    }

    QImage grown(w, h, QImage::Format_RGB32);
    grown.fill(Qt::white);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!black[size_t(y) * w + x])
                continue;
            for (int dy = -Grow; dy <= Grow; ++dy) {
                for (int dx = -Grow; dx <= Grow; ++dx) {
                    const int gx = x + dx, gy = y + dy;
                    if (dx * dx + dy * dy <= Grow * Grow && gx >= 0 && gx < w && gy >= 0 && gy < h)
                        grown.setPixel(gx, gy, qRgb(0, 0, 0));
                }
            }
        }
    }
    return grown.scaled(ThumbSize, ThumbSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
