// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/exiforientation.h"
#include "core/jpegoptions.h"
#include "core/picturesource.h"
#include "core/progressstage.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <functional>

// A JPEG picture decoded with libjpeg. Construction keeps the source and reads only
// the header; decode() reads the source again from its start, as far as the
// decoder needs (never the bytes after the picture's end), and turns the pixels
// into image() once with the current options; the result is held until an option
// changes.
//
// Pictures come out upright: the EXIF orientation of the header is applied to the
// decoded pixels, and width(), height() and image() are the upright ones. CMYK and
// YCCK pictures are converted to RGB (inverted CMYK, as Adobe's APP14 marker tells
// it, the way cameras and Photoshop write it).
class JpegPicture {
public:
    // Decodings of more pixels than this (the size after scaling) fail with
    // JERR_IMAGE_TOO_BIG, so no input makes the decoder ask for more memory than
    // a picture of this size needs.
    static constexpr qint64 MaxPixels = 100'000'000;
    // Files with more pixels than this at full size are refused at construction:
    // even scaled, every block of a file is read and its coefficients are held
    // for a file of several scans. Four times MaxPixels lets a 200-megapixel
    // phone photo show scaled.
    static constexpr qint64 MaxFilePixels = 4 * MaxPixels;
    // libjpeg's limit for the big decoder buffers (coefficients of a file of several
    // scans, the colour quantiser's picture buffer): enough for any picture within
    // MaxPixels, a refusal instead of an allocation beyond it.
    static constexpr long MaxDecoderMemory = 1L << 30;
    // A file of several scans must decode every scan in full, so a few bytes per scan
    // could keep the decoder busy for long. Files with more scans than this fail to
    // decode with libjpeg's code JERR_BAD_PROGRESSION; ordinary encoders write about ten.
    static constexpr int MaxScans = 100;
    // The palette size of 8-bit decoding.
    static constexpr int PaletteColors = 236;

    // Keeps the source and parses only the header. An empty source gives a 0 x 0
    // picture (whose decoding fails with libjpeg's JERR_INPUT_EMPTY). Throws JpegError
    // with libjpeg's message code when the header is no JPEG or is damaged, and with
    // JERR_IMAGE_TOO_BIG when width x height exceeds MaxFilePixels; ReadError when
    // reading the file fails.
    explicit JpegPicture(PictureSource source);
    // The same over bytes in memory.
    explicit JpegPicture(QByteArray data);

    // The header's values at full scale, upright. isProgressive() tells a file of
    // several scans (progressive, or sequential with one scan per component), the
    // kind that progressiveDisplay decodes with quick passes.
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isProgressive() const { return m_progressive; }
    // The header's EXIF orientation, applied by decode().
    ExifOrientation orientation() const { return m_orientation; }
    // The upright size decode() gives with `options`: the full size divided by
    // options.scale, or the scale that options.targetSize picks (see JpegOptions).
    QSize decodedSize(const JpegOptions &options) const;

    const JpegOptions &options() const { return m_options; }
    // Any changed option discards the decoded image. Throws InvalidOperationError for a
    // scale other than 1, 2, 4 or 8, and while decode() runs.
    void setOptions(const JpegOptions &options);

    // decode() has run to its end since the last discard, successfully or not (a
    // decoding stopped by its yield function does not count). Still false inside the
    // progress callback of that decoding.
    bool isDecoded() const { return m_decoded; }

    using ProgressFn = std::function<void(ProgressStage stage, int percentDone, bool redrawNow,
                                          const QRect &band)>;
    // Milliseconds from any fixed start, never going back (the progress throttle's time).
    using Clock = std::function<qint64()>;
    // Called now and then while decode() works, so that the caller can handle events;
    // returns whether decoding is to go on.
    using YieldFn = std::function<bool()>;

    // How long after the previous quick pass ended a later one may start: a quick
    // pass is seen only at a progress report, and those come at most every 500 ms.
    static constexpr qint64 QuickPassGapMs = 500;
    // How often decode() calls its yield function at most.
    static constexpr qint64 YieldMs = 50;

    // Decodes once with the current options into image(). Reports: Starting with 0;
    // Running reports from libjpeg's progress monitor (see JpegProgress for the 500 ms
    // throttle, the percentage and the band of rows); Ending with 100, or with 0 when
    // decoding failed or was stopped. During the callback image() already has its
    // final size and format and holds the rows decoded so far; rows the current pass
    // has not reached hold the previous pass, or at first zeros (black; in 8-bit, the
    // colour map's first entry once the pass has set its map). A copy taken then
    // shares the rows still being written: image().copy() keeps a snapshot.
    //
    // With progressiveDisplay, a file of several scans is decoded in libjpeg's
    // buffered-image mode: the input is consumed step by step, quick passes show the
    // scans reached so far, and a final pass with the full settings and a fresh
    // colour map ends the decoding. A quick pass renders the whole picture with fast
    // DCT, one-pass quantisation with ordered dither and no block smoothing. However
    // many scans a file has, the quick passes together cost no more than about the
    // final pass:
    // - the first quick pass follows the first consume-input step (it shows the first
    //   scan, and stays when a later part of the file is damaged);
    // - a later one follows a consume-input step only when QuickPassGapMs have passed
    //   by the clock since the previous quick pass ended, and only while the quick
    //   passes stay within the final pass's passes over the picture: 2 with two-pass
    //   quantisation (8-bit colour at best quality: a prescan, then the rendering),
    //   else 1. Each quick pass renders as many pixels as one of those, more cheaply.
    // quickPasses() tells how many the decoding rendered.
    //
    // A fatal libjpeg error ends decoding: image() keeps the rows decoded so far, the
    // Ending report with 0 is sent, then JpegError(libjpeg's message code) is thrown
    // (ReadError when reading the file failed). Warnings are ignored, so a file cut
    // short decodes as far as its data goes. Bands and image() are upright.
    //
    // `yield`, when given, is called at the first step of the decoding and then at the
    // first step at least YieldMs by the clock after its last call. Steps are the start
    // (once the header is read, before the big buffers are taken), libjpeg's
    // progress-monitor calls and the consume-input steps between quick passes. It may
    // handle events, but must not change or decode this picture (both are refused).
    // When it returns false the decoding stops: the Ending report with 0 is sent, the
    // picture stays undecoded (image() null, isDecoded() false) and decode() returns
    // false; otherwise decode() returns true.
    //
    // The callback and the yield function must not throw; if one does, decoding goes
    // on without further reports and yields and the exception is rethrown after the
    // Ending report. An empty clock means the system's monotonic clock. Throws
    // InvalidOperationError when called from within its own callback.
    bool decode(const ProgressFn &progress = {}, const Clock &clock = {}, const YieldFn &yield = {});

    // The quick passes the last decode() rendered (0 before any).
    int quickPasses() const { return m_quickPasses; }

    // Format_Indexed8 with the decoder's colour map (8-bit) or Format_RGB32 (always
    // for CMYK and YCCK pictures, which libjpeg cannot quantise in RGB); null before
    // decode() and after a discard.
    const QImage &image() const { return m_image; }

private:
    PictureSource m_source;
    // The stored size, before the orientation.
    QSize m_storedSize;
    ExifOrientation m_orientation;
    int m_width = 0;
    int m_height = 0;
    bool m_progressive = false;
    JpegOptions m_options;
    bool m_decoded = false;
    bool m_decoding = false;
    int m_quickPasses = 0;
    QImage m_image;
};
