// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The JPEG decoder at the picture view's settings (8 bits with a palette, best
// quality, progressive display): every quick pass of a file of several scans and
// the final pass; for inputs of an odd length, scaled to a third of the picture's
// size, as the view decodes a picture larger than the screen. The clock moves on
// by more than the progress throttle at every reading, so every report of the
// progress monitor comes through, and each band is copied out as the view
// repaints it.

#include "fuzzcheck.h"

#include "core/jpegoptions.h"
#include "core/jpegpicture.h"
#include "core/jpegprogress.h"
#include "core/programerror.h"

#include <cstddef>
#include <cstdint>

namespace {

// A million pixels: three times a picture of the kit (640 x 480).
constexpr qint64 MaxDecodedPixels = 1024 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Not copied: a read past the end of the input is a read past the fuzzer's buffer.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        JpegPicture picture(bytes);
        // Decoding costs time in proportion to the area (times the scans, with
        // quick passes), and a larger picture takes no other path; but a few
        // bytes of header can declare 10000 x 10000 pixels, which take seconds
        // to decode. Such pictures are only read up to their header, so that
        // fuzzing keeps its pace.
        if (qint64(picture.width()) * picture.height() > MaxDecodedPixels)
            return 0;
        JpegOptions options = JpegOptions::pictureView();
        if (size % 2 == 1)
            options.targetSize = QSize(picture.width(), picture.height()) / 3;
        picture.setOptions(options);

        qint64 now = 0;
        const JpegPicture::Clock clock = [&now] { return now += JpegProgress::ThrottleMs + 1; };
        bool started = false;
        bool ended = false;
        int endPercent = -1;
        const QSize decodedSize = picture.decodedSize(options);
        const auto progress = [&](ProgressStage stage, int percentDone, bool redrawNow, const QRect &band) {
            fuzzCheck(!ended, "no report after the Ending one");
            fuzzCheck(!picture.isDecoded(), "the picture is not decoded while its reports come");
            fuzzCheck(percentDone >= 0 && percentDone <= 100, "percentages lie within 0..100");
            switch (stage) {
            case ProgressStage::Starting:
                fuzzCheck(!started, "one Starting report");
                fuzzCheck(percentDone == 0, "Starting reports 0");
                started = true;
                return;
            case ProgressStage::Ending:
                ended = true;
                endPercent = percentDone;
                return;
            case ProgressStage::Running:
                break;
            }
            fuzzCheck(started, "Running reports come after Starting");
            const QImage &image = picture.image();
            fuzzCheck(image.size() == decodedSize
                          && (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_RGB32),
                      "while decoding, the image has its final size and format");
            fuzzCheck(band.isEmpty() || image.rect().contains(band), "a band lies within the picture");
            if (redrawNow) {
                // The decoder's rows are columns of a picture turned a quarter.
                const int across = picture.orientation().swapsSides() ? band.width() : band.height();
                fuzzCheck(across >= JpegProgress::RedrawRows, "a band to redraw is at least 4 rows across");
                // What the picture view paints of the rows decoded so far.
                const QImage shown = image.copy(band).convertToFormat(QImage::Format_RGB32);
                fuzzCheck(shown.size() == band.size(), "the band's rows can be copied out");
            }
        };

        bool failed = false;
        try {
            picture.decode(progress, clock);
        } catch (const JpegError &) {
            failed = true;
        }
        fuzzCheck(started && ended, "a decoding reports Starting and Ending");
        fuzzCheck(endPercent == (failed ? 0 : 100), "Ending reports 100, or 0 when decoding failed");
        fuzzCheck(picture.isDecoded(), "after decode() the picture counts as decoded");
        if (!failed) {
            const QImage &image = picture.image();
            fuzzCheck(image.size() == decodedSize, "the decoded image has the size decodedSize() tells");
            // 8 bits but for CMYK, which comes in 32-bit colour.
            fuzzCheck(image.format() == QImage::Format_RGB32
                          || (image.colorCount() >= 1 && image.colorCount() <= JpegPicture::PaletteColors),
                      "the palette has at most 236 colours");
            // What the picture view paints once the decoding has ended.
            fuzzCheck(image.convertToFormat(QImage::Format_RGB32).size() == decodedSize,
                      "the decoded image converts for painting");
        }
    } catch (const JpegError &) {
        // The header was refused.
    }
    return 0;
}
