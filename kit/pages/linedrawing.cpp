// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "linedrawing.h"

#include <QPainter>
#include <QPen>

#include <vector>

// Collects shapes on an enlarged canvas and reduces it to a two-colour page. The three drawing
// calls differ only in pen and brush and meet in paint(), which applies the current placement; a
// later shape paints over earlier ones. page() averages the canvas, cuts it to black or white,
// drops tiny patches and leaves the canvas unchanged.
LineDrawing::LineDrawing()
    : m_canvas(PageSize * Scale, PageSize * Scale, QImage::Format_RGB32)
{
    // A QImage built from a size starts with undefined pixels.
    m_canvas.fill(Qt::white);
}

static QPen blackPen(qreal width)
{
    return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void LineDrawing::setPlacement(const QTransform &t)
{
    m_placement = t;
}

void LineDrawing::paint(const QPainterPath &path, const QPen &pen, const QBrush &brush)
{
    QPainter p(&m_canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Scale, Scale);
    p.setPen(pen);
    p.setBrush(brush);
    // The placement maps only the path, whereas the painter's scale also enlarges the pen: a
    // 5-wide pen covers 20 canvas pixels whatever the placement.
    p.drawPath(m_placement.map(path));
}

void LineDrawing::area(const QPainterPath &path, qreal pen)
{
    paint(path, blackPen(pen), Qt::white);
}

void LineDrawing::line(const QPainterPath &path, qreal pen)
{
    // Without NoBrush an open curve would be filled as if its ends were joined.
    paint(path, blackPen(pen), Qt::NoBrush);
}

void LineDrawing::solid(const QPainterPath &path)
{
    paint(path, Qt::NoPen, Qt::black);
}

// Blacks out every 4-connected white patch smaller than minArea.
static void removeSpecks(std::vector<bool> &white, int size, int minArea)
{
    std::vector<bool> seen(white.size(), false);
    std::vector<int> patch;
    std::vector<int> stack;
    for (int start = 0; start < int(white.size()); ++start) {
        if (!white[start] || seen[start])
            continue;
        patch.clear();
        stack.assign(1, start);
        seen[start] = true;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            patch.push_back(i);
            const int x = i % size, y = i / size;
            // -1 stands for a neighbour off the page. The x tests stop a patch from leaking into
            // the next row: at x = 459, i + 1 is already the start of the row below.
            const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < size ? i + 1 : -1,
                                 y > 0 ? i - size : -1, y + 1 < size ? i + size : -1};
            for (int n : next) {
                if (n >= 0 && white[n] && !seen[n]) {
                    // Marked when pushed, not when popped, so a pixel enters the stack only once.
                    seen[n] = true;
                    stack.push_back(n);
                }
            }
        }
        if (int(patch.size()) < minArea) {
            for (int i : patch)
                white[i] = false;
        }
    }
}

QImage LineDrawing::page() const
{
    // Each page pixel is the mean of its Scale x Scale block, cut at half grey.
    std::vector<bool> white(PageSize * PageSize);
    for (int y = 0; y < PageSize; ++y) {
        for (int x = 0; x < PageSize; ++x) {
            int sum = 0;
            for (int dy = 0; dy < Scale; ++dy) {
                const QRgb *row = reinterpret_cast<const QRgb *>(m_canvas.constScanLine(y * Scale + dy));
                for (int dx = 0; dx < Scale; ++dx)
                    sum += qGray(row[x * Scale + dx]);
            }
            // The limit is 2048 of at most 4080: 8 white and 8 black samples give 2040 and turn
            // black, 9 white ones give 2295 and turn white.
            white[y * PageSize + x] = sum >= 128 * Scale * Scale;
        }
    }
    removeSpecks(white, PageSize, MinArea);

    QImage page(PageSize, PageSize, QImage::Format_Mono);
    page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < PageSize; ++y) {
        for (int x = 0; x < PageSize; ++x)
            page.setPixel(x, y, white[y * PageSize + x] ? 1 : 0);
    }
    return page;
}
