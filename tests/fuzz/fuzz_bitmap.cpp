// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bitmap decoder with what a press does to the picture it gives: the main
// window fills the smiley's face at (75, 75) with one fill colour after the
// other, the colouring book fills where the mouse is released (here the
// middle and the last pixel).

#include "fuzzcheck.h"

#include "core/bitmapdecoder.h"
#include "core/fillcolors.h"
#include "core/floodfill.h"
#include "core/picture.h"
#include "core/programerror.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>

namespace {

// A million pixels: five times a page of the colouring book (460 x 460).
constexpr qint64 MaxDecodedPixels = 1024 * 1024;

struct Extent {
    qint64 width = 0;
    qint64 rows = 0;
};

// The width and the number of rows the info header declares (the first 26
// bytes hold them in every header kind); 0 x 0 when the data is shorter.
Extent declaredExtent(const uint8_t *data, size_t size)
{
    if (size < 26)
        return {};
    if (qFromLittleEndian<quint32>(data + 14) == 12)
        return {qFromLittleEndian<quint16>(data + 18), qFromLittleEndian<quint16>(data + 20)};
    return {qFromLittleEndian<qint32>(data + 18), qAbs(qint64(qFromLittleEndian<qint32>(data + 22)))};
}

void fillAt(QImage &canvas, QPoint start, TColor fillColour)
{
    const QRgb colour = toRgb(fillColour);
    const bool inside = canvas.rect().contains(start);
    const bool differs = inside && (canvas.pixel(start) & RGB_MASK) != (colour & RGB_MASK);
    const bool painted = floodFill(canvas, start, colour);
    fuzzCheck(painted == differs, "a fill paints exactly when the start pixel has another colour");
    if (painted)
        fuzzCheck(canvas.pixel(start) == (colour | ~RGB_MASK), "the start pixel takes the fill colour, opaque");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A few bytes of RLE can declare 100 million pixels, which take a second
    // and 400 MB to decode (and seconds to fill) and no other path through the
    // decoder than a small picture, beyond its pixel limit, which the decoder's
    // tests check. Such files are left out, so that fuzzing keeps its pace.
    const Extent declared = declaredExtent(data, size);
    if (qAbs(declared.width) * declared.rows > MaxDecodedPixels)
        return 0;
    // Not copied: a read past the end of the input is a read past the fuzzer's buffer.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QImage image;
    try {
        image = BitmapDecoder::decode(bytes);
    } catch (const ReadError &) {
        return 0;
    } catch (const InvalidPictureError &) {
        return 0;
    }
    fuzzCheck(image.isNull() || image.format() == QImage::Format_RGB32, "a decoded bitmap is RGB32");
    fuzzCheck(image.isNull() || (image.width() == declared.width && image.height() == declared.rows),
              "a decoded bitmap has the width and rows its header declares");

    Picture picture = Picture::fromBitmap(std::move(image));
    QImage &canvas = picture.bitmap();
    const QPoint face(75, 75);
    fillAt(canvas, face, FillColors[0]);
    fillAt(canvas, face, FillColors[1]);
    fillAt(canvas, canvas.rect().center(), FillColors[2]);
    fillAt(canvas, QPoint(canvas.width() - 1, canvas.height() - 1), FillColors[3]);
    return 0;
}
