// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QRgb>

class QImage;

// The shape of a shaped window as a list of rectangles, in the stored layout the
// palette window keeps with its description:
//
//   offset 0   4 bytes      N, the length of what follows (0: no shape, the window
//                           stays rectangular)
//   offset 4   32 bytes     header: header size 32, kind 1 (rectangle list), count C,
//                           rectangle bytes 16 * C, bounding rectangle
//   offset 36  16 * C bytes the rectangles
//
// All integers are little-endian; a rectangle is left, top, right, bottom as signed
// 32-bit values with right and bottom exclusive. N = 32 + 16 * C.
//
// A present shape has at least one rectangle: an empty region would make the
// window invisible and impossible to click, so such data counts as damaged.
class StoredShape {
public:
    // No shape: the window stays rectangular.
    StoredShape() = default;

    // Reads stored data. Throws InvalidPictureError, with a message naming the fault,
    // when the data is damaged: too short, N not matching the data, a wrong header
    // size, kind, count or byte count, an empty or oversized bounding rectangle,
    // a rectangle that is empty, inverted or lies outside the bounding rectangle.
    // Never reads past the end of `data`.
    static StoredShape parse(const QByteArray &data);

    // The shape of `image`: the pixels of exactly the colour `shapeColour`
    // (alpha ignored), less the leftmost pixel of every horizontal run of them.
    // Each remaining run is a rectangle of height 1, except that two consecutive
    // rows with identical runs are joined into rectangles of height 2: going down
    // from the top, a row not yet joined to the row above is joined to the row
    // below when both have the same runs; bands are never taller than 2 rows.
    // Throws InvalidPictureError when no pixel is left.
    static StoredShape derive(const QImage &image, QRgb shapeColour);

    // The stored data of this shape; a missing shape gives N = 0 alone.
    QByteArray serialise() const;

    bool isPresent() const { return !m_rects.isEmpty(); }
    // Derived shapes are sorted by top, then left; parsed ones keep the stored order.
    const QList<QRect> &rects() const { return m_rects; }
    // The stored bounding rectangle; null for a missing shape.
    QRect bounds() const { return m_bounds; }
    QRegion region() const;

private:
    QList<QRect> m_rects;
    QRect m_bounds;
};
