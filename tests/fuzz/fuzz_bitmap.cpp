// The bitmap decoder with what a press does to the picture it gives: the main
// window fills the smiley's face at (75, 75) with one fill colour after the
// other, the colouring book fills where the mouse is released (here the
// middle and the last pixel).

#include "fuzzcheck.h"

#include "core/bitmapdecoder.h"
#include "core/fillcolors.h"
#include "core/floodfill.h"
#include "core/invalidpictureerror.h"
#include "core/picture.h"
#include "core/readerror.h"

#include <cstddef>
#include <cstdint>

namespace {

// A million pixels: five times a page of the colouring book (460 x 460).
constexpr qint64 MaxFilledPixels = 1024 * 1024;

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
    fuzzCheck(image.isNull() || qint64(image.width()) * image.height() <= BitmapDecoder::MaxPixels,
              "a decoded bitmap stays within the pixel limit");

    // A fill's cost grows with the picture's area, and a larger picture takes no
    // other path through it; but a few bytes of RLE can declare 10000 x 10000
    // pixels, whose fills take seconds. Such pictures are only decoded, so that
    // fuzzing keeps its pace.
    if (qint64(image.width()) * image.height() > MaxFilledPixels)
        return 0;
    Picture picture = Picture::fromBitmap(std::move(image));
    QImage &canvas = picture.bitmap();
    const QPoint face(75, 75);
    fillAt(canvas, face, FillColors[0]);
    fillAt(canvas, face, FillColors[1]);
    fillAt(canvas, canvas.rect().center(), FillColors[2]);
    fillAt(canvas, QPoint(canvas.width() - 1, canvas.height() - 1), FillColors[3]);
    return 0;
}
