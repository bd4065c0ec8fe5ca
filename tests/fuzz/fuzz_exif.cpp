// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The EXIF orientation of a JPEG's APP1 segment: any payload gives an
// orientation from 1 to 8, reading nothing outside it, and the orientation maps
// every corner of a picture into the upright one.

#include "fuzzcheck.h"

#include "core/exiforientation.h"

#include <QRect>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of its own: a read past the payload is a read past this buffer.
    const std::vector<uchar> payload(data, data + size);
    const ExifOrientation orientation = ExifOrientation::fromApp1(payload.data(), qsizetype(payload.size()));
    fuzzCheck(orientation.value() >= 1 && orientation.value() <= 8, "the orientation lies within 1..8");

    const QSize stored(7, 3);
    const QRect upright(QPoint(), orientation.shownSize(stored));
    for (const QPoint corner : {QPoint(0, 0), QPoint(6, 0), QPoint(0, 2), QPoint(6, 2)})
        fuzzCheck(upright.contains(orientation.map(corner, stored)), "a stored corner lands in the upright picture");
    fuzzCheck(orientation.map(QRect(QPoint(), stored), stored) == upright, "the whole picture maps onto itself");
    return 0;
}
