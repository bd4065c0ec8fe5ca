// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The palette window's stored shape: read, made into the window's region,
// written back and read again.

#include "fuzzcheck.h"

#include "core/programerror.h"
#include "core/storedshape.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Not copied: a read past the end of the input is a read past the fuzzer's buffer.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    StoredShape shape;
    try {
        shape = StoredShape::parse(bytes);
    } catch (const InvalidPictureError &) {
        return 0;
    }

    const QRegion region = shape.region();
    fuzzCheck(region.isEmpty() == !shape.isPresent(), "a present shape has a region, a missing one none");
    fuzzCheck(shape.bounds().contains(region.boundingRect()) || !shape.isPresent(),
              "the region lies within the stored bounds");
    for (const QRect &rect : shape.rects())
        fuzzCheck(QRegion(rect).subtracted(region).isEmpty(), "the region covers every rectangle");

    const QByteArray written = shape.serialise();
    fuzzCheck(written == bytes, "a shape is written back as it was read");
    const StoredShape again = StoredShape::parse(written);
    fuzzCheck(again.rects() == shape.rects() && again.bounds() == shape.bounds(),
              "a written shape reads back the same");
    return 0;
}
