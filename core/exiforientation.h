// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// How a photo's stored pixels are to be turned to be seen upright: the EXIF
// orientation (TIFF tag 0x0112) that cameras and phones write instead of turning
// the pixels. 1 is upright; 2 to 8 are the mirrorings and quarter turns of the
// TIFF standard (6: turn a quarter clockwise, 8: a quarter anticlockwise).
class ExifOrientation {
public:
    ExifOrientation() = default;
    // Values outside 1..8 count as 1.
    explicit ExifOrientation(int value);

    // The orientation in a JPEG APP1 segment's payload ("Exif\0\0", then the TIFF
    // data): the tag of the first image directory. 1 when the payload is no EXIF
    // data, is damaged or has no valid orientation. Reads nothing outside `size` bytes.
    static ExifOrientation fromApp1(const uchar *data, qsizetype size);

    int value() const { return m_value; }
    // Orientations 5 to 8 turn the picture a quarter: width and height change places.
    bool swapsSides() const { return m_value >= 5; }
    // The upright size of a picture stored as `stored`.
    QSize shownSize(const QSize &stored) const;
    // Where the stored pixel `point` of a picture stored as `stored` lands upright.
    QPoint map(const QPoint &point, const QSize &stored) const;
    // The upright rectangle covering the stored rectangle `rect`.
    QRect map(const QRect &rect, const QSize &stored) const;

private:
    int m_value = 1;
};
