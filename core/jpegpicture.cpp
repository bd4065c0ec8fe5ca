// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/jpegpicture.h"

#include "core/jpegprogress.h"
#include "core/programerror.h"

#include <QList>
#include <QScopeGuard>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>

#include <jpeglib.h>
#include <jerror.h>

#if !defined(JCS_EXTENSIONS) || !defined(JCS_ALPHA_EXTENSIONS)
#error "libjpeg-turbo's extended colour spaces are needed to decode straight into a QImage"
#endif

// libjpeg ends a fatal error with a longjmp back to the frame that called setjmp.
// The frames it skips (libjpeg's, the progress trampoline's, the pass helpers')
// therefore hold only plain data; everything with a destructor lives in
// JpegPicture::decode(), above the setjmp frame, and helpers that build C++ objects
// return before libjpeg is called again. JpegError is thrown only after libjpeg has
// been cleaned up and the setjmp frame has returned.

namespace {

// QImage::Format_RGB32 holds 0xffRRGGBB words; libjpeg-turbo writes them directly.
constexpr J_COLOR_SPACE Rgb32ColorSpace =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void exitOnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

void ignoreMessage(j_common_ptr, int) {}

void ignoreOutput(j_common_ptr) {}

void armErrors(jpeg_decompress_struct &cinfo, ErrorManager &errors)
{
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = exitOnError;
    errors.pub.emit_message = ignoreMessage;
    errors.pub.output_message = ignoreOutput;
}

// libjpeg's data source over a PictureSource: reads the next buffer from where
// the last one ended, skips by moving on, and ends a file cut short with an
// end-of-image marker, as libjpeg's own sources do.
struct SourceManager {
    static constexpr qint64 BufferSize = 64 * 1024;
    jpeg_source_mgr pub;
    const PictureSource *source;
    // Where in the source the next read starts.
    qint64 offset;
    bool startOfFile;
    // Set when reading the file failed; the decoder then ends with JERR_FILE_READ.
    bool readFailed;
    JOCTET buffer[BufferSize];
};

SourceManager &sourceOf(j_decompress_ptr cinfo)
{
    return *reinterpret_cast<SourceManager *>(cinfo->src);
}

void initSource(j_decompress_ptr) {}

void termSource(j_decompress_ptr) {}

// Never suspends: every call gives at least one byte.
boolean fillInput(j_decompress_ptr cinfo)
{
    SourceManager &src = sourceOf(cinfo);
    qint64 count = -1;
    try {
        count = src.source->read(src.offset, reinterpret_cast<char *>(src.buffer), SourceManager::BufferSize);
    } catch (const ReadError &) {
        src.readFailed = true;
    }
    // Outside the handler: the longjmp of an error must not leave a catch block.
    if (src.readFailed)
        ERREXIT(cinfo, JERR_FILE_READ);
    if (count == 0) {
        if (src.startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src.buffer[0] = JOCTET(0xFF);
        src.buffer[1] = JOCTET(JPEG_EOI);
        count = 2;
    } else {
        src.offset += count;
    }
    src.startOfFile = false;
    src.pub.next_input_byte = src.buffer;
    src.pub.bytes_in_buffer = size_t(count);
    return TRUE;
}

// Skipped bytes (markers the decoder does not keep) are never read.
void skipInput(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    SourceManager &src = sourceOf(cinfo);
    if (size_t(count) <= src.pub.bytes_in_buffer) {
        src.pub.next_input_byte += count;
        src.pub.bytes_in_buffer -= size_t(count);
        return;
    }
    src.offset += qint64(count) - qint64(src.pub.bytes_in_buffer);
    src.pub.bytes_in_buffer = 0;
}

void useSource(jpeg_decompress_struct &cinfo, SourceManager &src, const PictureSource &source)
{
    src.source = &source;
    src.offset = 0;
    src.startOfFile = true;
    src.readFailed = false;
    src.pub.init_source = initSource;
    src.pub.fill_input_buffer = fillInput;
    src.pub.skip_input_data = skipInput;
    src.pub.resync_to_restart = jpeg_resync_to_restart;
    src.pub.term_source = termSource;
    src.pub.next_input_byte = nullptr;
    src.pub.bytes_in_buffer = 0;
    cinfo.src = &src.pub;
}

// Creates the decompressor over the source and reads the header, keeping the
// APP1 segments when `keepExif`; fails (by longjmp) like libjpeg for a damaged
// header and with JERR_IMAGE_TOO_BIG beyond the file's pixel bound.
void startOn(jpeg_decompress_struct &cinfo, SourceManager &src, const PictureSource &source, bool keepExif)
{
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = JpegPicture::MaxDecoderMemory;
    useSource(cinfo, src, source);
    if (keepExif)
        jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    if (qint64(cinfo.image_width) * qint64(cinfo.image_height) > JpegPicture::MaxFilePixels)
        ERREXIT(&cinfo, JERR_IMAGE_TOO_BIG);
}

bool isCmyk(const jpeg_decompress_struct &cinfo)
{
    return cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
}

struct HeaderJob {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    SourceManager source;
    const PictureSource *data;
    int width;
    int height;
    bool multipleScans;
    int orientation;
};

// The orientation of the APP1 segments kept; an APP1 segment of another kind
// (XMP) reads as upright.
int exifOrientation(const jpeg_decompress_struct &cinfo)
{
    for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker; marker = marker->next) {
        const ExifOrientation orientation = ExifOrientation::fromApp1(marker->data, qsizetype(marker->data_length));
        if (orientation.value() != 1)
            return orientation.value();
    }
    return 1;
}

// Returns false after a fatal error, whose code is then in errors.pub.msg_code.
bool readHeader(HeaderJob &job)
{
    armErrors(job.cinfo, job.errors);
    if (setjmp(job.errors.jump)) {
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    startOn(job.cinfo, job.source, *job.data, true);
    job.width = int(job.cinfo.image_width);
    job.height = int(job.cinfo.image_height);
    job.multipleScans = jpeg_has_multiple_scans(&job.cinfo);
    job.orientation = exifOrientation(job.cinfo);
    jpeg_destroy_decompress(&job.cinfo);
    return true;
}

struct DecodeJob {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    SourceManager source;
    const PictureSource *data;
    JpegOptions options;
    // The DCT scale's M of M/8; 0 for 1/options.scale.
    int scaleNum;
    // The EXIF orientation's value.
    int orientation;
    // An 8-bit picture with the decoder's colour map (never for CMYK).
    bool indexed;
    QImage *image;
    JpegProgress *running;
    const JpegPicture::Clock *clock;
    const JpegPicture::YieldFn *yield;
    std::optional<qint64> lastYield;
    // Set when the yield function asked to stop.
    bool stopped;
    // The quick passes rendered, how many the budget allows, and when the last ended.
    int quickPasses;
    int quickPassBudget;
    qint64 lastQuickPassEnd;
    // Where the rows go: the image's pixels, of pixelBytes each. A row the decoder
    // cannot write straight into the image (turned, or grey or CMYK into a 32-bit
    // picture) goes to decoderRow first, through widenRow when it needs converting.
    uchar *bits;
    qsizetype bytesPerLine;
    int pixelBytes;
    JSAMPROW decoderRow;
    JSAMPROW widenRow;
    std::exception_ptr callbackError;
};

DecodeJob &jobOf(j_common_ptr cinfo)
{
    return *static_cast<DecodeJob *>(cinfo->client_data);
}

void forwardProgress(DecodeJob &job) noexcept
{
    if (job.callbackError)
        return;
    const jpeg_decompress_struct &cinfo = job.cinfo;
    try {
        job.running->update({cinfo.progress->completed_passes, cinfo.progress->total_passes,
                             cinfo.progress->pass_counter, cinfo.progress->pass_limit,
                             int(cinfo.output_scanline), int(cinfo.output_width),
                             int(cinfo.output_height)});
    } catch (...) {
        job.callbackError = std::current_exception();
    }
}

// Calls the yield function when it is due; false when it asks to stop.
bool yieldIfDue(DecodeJob &job) noexcept
{
    if (job.callbackError || !*job.yield)
        return true;
    try {
        const qint64 now = (*job.clock)();
        if (job.lastYield && now - *job.lastYield < JpegPicture::YieldMs)
            return true;
        job.lastYield = now;
        return (*job.yield)();
    } catch (...) {
        job.callbackError = std::current_exception();
        return true;
    }
}

[[noreturn]] void stopDecoding(DecodeJob &job)
{
    job.stopped = true;
    std::longjmp(job.errors.jump, 1);
}

// One step of the decoding: yields when due, and stops when asked to.
void step(DecodeJob &job)
{
    if (!yieldIfDue(job))
        stopDecoding(job);
}

void limitScans(jpeg_decompress_struct &cinfo)
{
    if (cinfo.input_scan_number > JpegPicture::MaxScans)
        ERREXIT(&cinfo, JERR_BAD_PROGRESSION);
}

// libjpeg's progress monitor: called while input is consumed and at every
// read of rows.
void monitorProgress(j_common_ptr common)
{
    DecodeJob &job = jobOf(common);
    limitScans(job.cinfo);
    forwardProgress(job);
    step(job);
}

// The settings of an output pass: the full ones, or those of a quick pass.
void configurePass(DecodeJob &job, bool quick)
{
    jpeg_decompress_struct &cinfo = job.cinfo;
    const bool best = job.options.bestQuality && !quick;
    cinfo.dct_method = best ? JDCT_ISLOW : JDCT_IFAST;
    cinfo.do_block_smoothing = best;
    if (job.indexed) {
        cinfo.two_pass_quantize = best;
        // Set before every pass: starting the decompressor turns ordered dither
        // into Floyd-Steinberg once the two-pass quantiser is enabled.
        cinfo.dither_mode = best ? JDITHER_FS : JDITHER_ORDERED;
        // A fresh colour map for every pass; the one-pass quantiser restores its
        // own, and without this the two-pass one would reuse it.
        cinfo.colormap = nullptr;
    }
}

void configure(DecodeJob &job, bool buffered)
{
    jpeg_decompress_struct &cinfo = job.cinfo;
    const JpegOptions &options = job.options;
    const bool best = options.bestQuality;

    cinfo.scale_num = job.scaleNum > 0 ? unsigned(job.scaleNum) : 1;
    cinfo.scale_denom = job.scaleNum > 0 ? DCTSIZE : unsigned(options.scale);
    // libjpeg gives CMYK only as inks; their conversion to RGB is the program's.
    if (isCmyk(cinfo))
        cinfo.out_color_space = JCS_CMYK;
    else if (options.grayscale || cinfo.jpeg_color_space == JCS_GRAYSCALE)
        cinfo.out_color_space = JCS_GRAYSCALE;
    else
        cinfo.out_color_space = job.indexed ? JCS_RGB : Rgb32ColorSpace;
    cinfo.do_fancy_upsampling = best;
    if (job.indexed) {
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = JpegPicture::PaletteColors;
    }
    cinfo.buffered_image = buffered;
    // libjpeg switches only between quantisers enabled before jpeg_start_decompress.
    if (buffered && job.indexed) {
        cinfo.enable_1pass_quant = TRUE;
        cinfo.enable_2pass_quant = best;
    }
    configurePass(job, buffered);
}

// Gives the image its output size and format, black. False when memory runs out.
bool prepareImage(DecodeJob &job) noexcept
{
    const jpeg_decompress_struct &cinfo = job.cinfo;
    try {
        const bool indexed = job.indexed;
        const QSize stored(int(cinfo.output_width), int(cinfo.output_height));
        *job.image = QImage(ExifOrientation(job.orientation).shownSize(stored),
                            indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
        if (job.image->isNull())
            return false;
        if (indexed) {
            job.image->setColorTable({qRgb(0, 0, 0)});
            job.image->fill(0);
        } else {
            job.image->fill(qRgb(0, 0, 0));
        }
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

// At the start of each output pass: the pass's colour map into the image, and the
// image's pixel address (setting the colour table may have detached it).
bool startImagePass(DecodeJob &job) noexcept
{
    const jpeg_decompress_struct &cinfo = job.cinfo;
    try {
        if (cinfo.quantize_colors) {
            QList<QRgb> table(cinfo.actual_number_of_colors);
            for (int i = 0; i < cinfo.actual_number_of_colors; ++i) {
                if (cinfo.out_color_components == 3)
                    table[i] = qRgb(cinfo.colormap[0][i], cinfo.colormap[1][i], cinfo.colormap[2][i]);
                else
                    table[i] = qRgb(cinfo.colormap[0][i], cinfo.colormap[0][i], cinfo.colormap[0][i]);
            }
            job.image->setColorTable(table);
        }
        job.bits = job.image->bits();
        job.bytesPerLine = job.image->bytesPerLine();
        return job.bits != nullptr;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void widenGray(const JSAMPLE *gray, uchar *row, JDIMENSION width)
{
    auto *pixels = reinterpret_cast<QRgb *>(row);
    for (JDIMENSION x = 0; x < width; ++x)
        pixels[x] = qRgb(gray[x], gray[x], gray[x]);
}

// Inks to light: each ink takes its share of what the black leaves. Adobe's files
// (APP14) store the inks inverted, 255 for none.
void widenCmyk(const JSAMPLE *cmyk, uchar *row, JDIMENSION width, bool inverted, bool gray)
{
    auto *pixels = reinterpret_cast<QRgb *>(row);
    for (JDIMENSION x = 0; x < width; ++x) {
        const JSAMPLE *ink = cmyk + 4 * x;
        const int c = inverted ? ink[0] : 255 - ink[0];
        const int m = inverted ? ink[1] : 255 - ink[1];
        const int y = inverted ? ink[2] : 255 - ink[2];
        const int k = inverted ? ink[3] : 255 - ink[3];
        const QRgb rgb = qRgb((c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
        pixels[x] = gray ? qRgb(qGray(rgb), qGray(rgb), qGray(rgb)) : rgb;
    }
}

// The decoder's row `y` from decoderRow into the image, converted and turned upright.
void placeRow(DecodeJob &job, int y)
{
    const jpeg_decompress_struct &cinfo = job.cinfo;
    const JDIMENSION width = cinfo.output_width;
    const uchar *pixels = job.decoderRow;
    if (job.widenRow) {
        if (cinfo.out_color_space == JCS_CMYK)
            widenCmyk(job.decoderRow, job.widenRow, width, cinfo.saw_Adobe_marker, job.options.grayscale);
        else
            widenGray(job.decoderRow, job.widenRow, width);
        pixels = job.widenRow;
    }
    // A stored row lands as a row or a column of the image: its first pixel's
    // place, and the step in bytes from one pixel to the next.
    const ExifOrientation orientation(job.orientation);
    const QSize stored(int(width), int(cinfo.output_height));
    const QPoint first = orientation.map({0, y}, stored);
    const QPoint second = orientation.map({1, y}, stored);
    const qsizetype depth = job.pixelBytes;
    const qsizetype step = (second.y() - first.y()) * job.bytesPerLine + (second.x() - first.x()) * depth;
    uchar *target = job.bits + first.y() * job.bytesPerLine + first.x() * depth;
    if (step == depth) {
        std::memcpy(target, pixels, size_t(width) * size_t(depth));
        return;
    }
    for (JDIMENSION x = 0; x < width; ++x, target += step)
        std::memcpy(target, pixels + x * depth, size_t(depth));
}

void readRows(DecodeJob &job)
{
    jpeg_decompress_struct &cinfo = job.cinfo;
    if (!startImagePass(job))
        ERREXIT(&cinfo, JERR_OUT_OF_MEMORY);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        JSAMPROW target = job.decoderRow ? job.decoderRow : job.bits + qsizetype(y) * job.bytesPerLine;
        // The source never suspends; a call without a row would repeat forever.
        if (jpeg_read_scanlines(&cinfo, &target, 1) != 1)
            ERREXIT(&cinfo, JERR_TOO_LITTLE_DATA);
        if (job.decoderRow)
            placeRow(job, y);
    }
}

// The quick-pass budget (see JpegPicture::decode): the first quick pass at once,
// a later one only after the gap and within the budget.
bool quickPassDue(const DecodeJob &job)
{
    if (job.quickPasses == 0)
        return true;
    return job.quickPasses < job.quickPassBudget
           && (*job.clock)() - job.lastQuickPassEnd >= JpegPicture::QuickPassGapMs;
}

void renderQuickPass(DecodeJob &job)
{
    jpeg_decompress_struct &cinfo = job.cinfo;
    configurePass(job, true);
    jpeg_start_output(&cinfo, cinfo.input_scan_number);
    readRows(job);
    ++job.quickPasses;
    job.lastQuickPassEnd = (*job.clock)();
    jpeg_finish_output(&cinfo);
}

// Returns false after a fatal error, whose code is then in errors.pub.msg_code, or
// when the yield function stopped the decoding (then job.stopped is set).
bool runDecoder(DecodeJob &job)
{
    jpeg_decompress_struct &cinfo = job.cinfo;
    armErrors(cinfo, job.errors);
    cinfo.client_data = &job;
    if (setjmp(job.errors.jump)) {
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    startOn(cinfo, job.source, *job.data, false);
    // Before the big buffers are taken: a decoding stopped here costs nothing.
    step(job);
    const bool buffered = job.options.progressiveDisplay && jpeg_has_multiple_scans(&cinfo);
    job.indexed = job.options.pixelFormat8 && !isCmyk(cinfo);
    configure(job, buffered);
    jpeg_calc_output_dimensions(&cinfo);
    if (qint64(cinfo.output_width) * qint64(cinfo.output_height) > JpegPicture::MaxPixels)
        ERREXIT(&cinfo, JERR_IMAGE_TOO_BIG);
    if (!prepareImage(job))
        ERREXIT(&cinfo, JERR_OUT_OF_MEMORY);
    job.pixelBytes = job.indexed ? 1 : 4;
    const auto rowOf = [&cinfo](JDIMENSION samples) {
        return (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_PERMANENT, samples, 1)[0];
    };
    const bool widen = !job.indexed && (cinfo.out_color_space == JCS_GRAYSCALE || cinfo.out_color_space == JCS_CMYK);
    if (widen)
        job.widenRow = rowOf(cinfo.output_width * 4);
    if (widen || job.orientation != 1)
        job.decoderRow = rowOf(cinfo.output_width * JDIMENSION(cinfo.out_color_components));
    job.progress.progress_monitor = monitorProgress;
    cinfo.progress = &job.progress;

    jpeg_start_decompress(&cinfo);
    if (buffered) {
        // The final pass goes over the picture twice with the two-pass quantiser
        // (libjpeg leaves it off for grey output).
        job.quickPassBudget = cinfo.enable_2pass_quant ? 2 : 1;
        while (jpeg_consume_input(&cinfo) != JPEG_REACHED_EOI) {
            limitScans(cinfo);
            step(job);
            if (quickPassDue(job))
                renderQuickPass(job);
        }
        configurePass(job, false);
        jpeg_start_output(&cinfo, cinfo.input_scan_number);
        readRows(job);
        jpeg_finish_output(&cinfo);
    } else {
        readRows(job);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// The M of the DCT scale M/8 that options.targetSize asks for (see JpegOptions),
// 0 when it asks for nothing smaller than 1/options.scale.
int targetScale(const QSize &stored, ExifOrientation orientation, const JpegOptions &options)
{
    if (!options.targetSize.isValid() || stored.isEmpty())
        return 0;
    const QSize target = orientation.shownSize(options.targetSize.boundedTo(orientation.shownSize(stored)));
    const auto scaled = [](int side, int m) { return (qint64(side) * m + DCTSIZE - 1) / DCTSIZE; };
    int m = 1;
    while (m < DCTSIZE && (scaled(stored.width(), m) < target.width() || scaled(stored.height(), m) < target.height()))
        ++m;
    return m * options.scale < DCTSIZE ? m : 0;
}

} // namespace

JpegPicture::JpegPicture(QByteArray data) : JpegPicture(PictureSource(std::move(data))) {}

JpegPicture::JpegPicture(PictureSource source) : m_source(std::move(source))
{
    HeaderJob job{};
    job.data = &m_source;
    if (!readHeader(job)) {
        if (job.source.readFailed)
            throw ReadError();
        // An empty file is a picture of 0 x 0, whose decoding fails.
        if (job.errors.pub.msg_code == JERR_INPUT_EMPTY)
            return;
        throw JpegError(job.errors.pub.msg_code);
    }
    m_storedSize = QSize(job.width, job.height);
    m_orientation = ExifOrientation(job.orientation);
    const QSize upright = m_orientation.shownSize(m_storedSize);
    m_width = upright.width();
    m_height = upright.height();
    m_progressive = job.multipleScans;
}

QSize JpegPicture::decodedSize(const JpegOptions &options) const
{
    const int m = targetScale(m_storedSize, m_orientation, options);
    const int num = m > 0 ? m : 1;
    const int denom = m > 0 ? DCTSIZE : options.scale;
    const auto scaled = [&](int side) { return int((qint64(side) * num + denom - 1) / denom); };
    return m_orientation.shownSize(QSize(scaled(m_storedSize.width()), scaled(m_storedSize.height())));
}

void JpegPicture::setOptions(const JpegOptions &options)
{
    if (m_decoding)
        throw InvalidOperationError(QStringLiteral("Die JPEG-Optionen können während der Dekodierung nicht geändert werden"));
    if (options.scale != 1 && options.scale != 2 && options.scale != 4 && options.scale != 8)
        throw InvalidOperationError(QStringLiteral("Ungültiger JPEG-Maßstab 1/%1").arg(options.scale));
    if (options == m_options)
        return;
    m_options = options;
    m_image = QImage();
    m_decoded = false;
}

bool JpegPicture::decode(const ProgressFn &progress, const Clock &clock, const YieldFn &yield)
{
    if (m_decoding)
        throw InvalidOperationError(QStringLiteral("Das JPEG-Bild wird bereits dekodiert"));
    m_image = QImage();
    m_quickPasses = 0;
    m_decoding = true;
    bool stopped = false;
    const auto finish = qScopeGuard([this, &stopped] {
        m_decoding = false;
        m_decoded = !stopped;
        if (stopped)
            m_image = QImage();
    });

    if (progress)
        progress(ProgressStage::Starting, 0, false, QRect());
    const Clock now = clock ? clock : Clock(&JpegProgress::monotonicMs);
    // The decoder's bands are rows of the stored picture; the caller sees upright ones.
    const ExifOrientation orientation = m_orientation;
    const ProgressFn upright = [&](ProgressStage stage, int percentDone, bool redrawNow, const QRect &band) {
        progress(stage, percentDone, redrawNow, orientation.map(band, orientation.shownSize(m_image.size())));
    };
    JpegProgress running(progress ? upright : ProgressFn(), now);
    DecodeJob job{};
    job.data = &m_source;
    job.options = m_options;
    job.scaleNum = targetScale(m_storedSize, m_orientation, m_options);
    job.orientation = m_orientation.value();
    job.image = &m_image;
    job.running = &running;
    job.clock = &now;
    job.yield = &yield;
    const bool decoded = runDecoder(job);
    stopped = job.stopped;
    m_quickPasses = job.quickPasses;
    if (progress)
        progress(ProgressStage::Ending, decoded ? 100 : 0, false, QRect());
    if (job.callbackError)
        std::rethrow_exception(job.callbackError);
    if (stopped)
        return false;
    if (job.source.readFailed)
        throw ReadError();
    if (!decoded)
        throw JpegError(job.errors.pub.msg_code);
    return true;
}
