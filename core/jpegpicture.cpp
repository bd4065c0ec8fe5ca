// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/jpegpicture.h"

#include "core/jpegprogress.h"
#include "core/programerror.h"

#include <QList>
#include <QScopeGuard>

#include <csetjmp>
#include <cstdio>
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

// Creates the decompressor over the bytes and reads the header; fails (by
// longjmp) like libjpeg for a damaged header and with JERR_IMAGE_TOO_BIG beyond
// the pixel bound.
void startOn(jpeg_decompress_struct &cinfo, const QByteArray &data)
{
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = JpegPicture::MaxDecoderMemory;
    // An empty buffer is refused here, with JERR_INPUT_EMPTY.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (qint64(cinfo.image_width) * qint64(cinfo.image_height) > JpegPicture::MaxPixels)
        ERREXIT(&cinfo, JERR_IMAGE_TOO_BIG);
}

struct HeaderJob {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    const QByteArray *data;
    int width;
    int height;
    bool multipleScans;
};

// Returns false after a fatal error, whose code is then in errors.pub.msg_code.
bool readHeader(HeaderJob &job)
{
    armErrors(job.cinfo, job.errors);
    if (setjmp(job.errors.jump)) {
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    startOn(job.cinfo, *job.data);
    job.width = int(job.cinfo.image_width);
    job.height = int(job.cinfo.image_height);
    job.multipleScans = jpeg_has_multiple_scans(&job.cinfo);
    jpeg_destroy_decompress(&job.cinfo);
    return true;
}

struct DecodeJob {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    const QByteArray *data;
    JpegOptions options;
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
    // Where the rows go: the image's pixels, and for grey output into a 32-bit
    // picture a one-row buffer that is widened into the image.
    uchar *bits;
    qsizetype bytesPerLine;
    JSAMPROW grayRow;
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
    if (job.options.pixelFormat8) {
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

    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(options.scale);
    if (options.grayscale || cinfo.jpeg_color_space == JCS_GRAYSCALE)
        cinfo.out_color_space = JCS_GRAYSCALE;
    else
        cinfo.out_color_space = options.pixelFormat8 ? JCS_RGB : Rgb32ColorSpace;
    cinfo.do_fancy_upsampling = best;
    if (options.pixelFormat8) {
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = JpegPicture::PaletteColors;
    }
    cinfo.buffered_image = buffered;
    // libjpeg switches only between quantisers enabled before jpeg_start_decompress.
    if (buffered && options.pixelFormat8) {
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
        const bool indexed = job.options.pixelFormat8;
        *job.image = QImage(int(cinfo.output_width), int(cinfo.output_height),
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

void readRows(DecodeJob &job)
{
    jpeg_decompress_struct &cinfo = job.cinfo;
    if (!startImagePass(job))
        ERREXIT(&cinfo, JERR_OUT_OF_MEMORY);
    while (cinfo.output_scanline < cinfo.output_height) {
        uchar *row = job.bits + qsizetype(cinfo.output_scanline) * job.bytesPerLine;
        JSAMPROW target = job.grayRow ? job.grayRow : row;
        // The memory source never suspends; a call without a row would repeat forever.
        if (jpeg_read_scanlines(&cinfo, &target, 1) != 1)
            ERREXIT(&cinfo, JERR_TOO_LITTLE_DATA);
        if (job.grayRow)
            widenGray(job.grayRow, row, cinfo.output_width);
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
    startOn(cinfo, *job.data);
    // Before the big buffers are taken: a decoding stopped here costs nothing.
    step(job);
    const bool buffered = job.options.progressiveDisplay && jpeg_has_multiple_scans(&cinfo);
    configure(job, buffered);
    jpeg_calc_output_dimensions(&cinfo);
    if (!prepareImage(job))
        ERREXIT(&cinfo, JERR_OUT_OF_MEMORY);
    if (!job.options.pixelFormat8 && cinfo.out_color_components == 1) {
        job.grayRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                 JPOOL_PERMANENT, cinfo.output_width, 1)[0];
    }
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

} // namespace

JpegPicture::JpegPicture(QByteArray data) : m_data(std::move(data))
{
    if (m_data.isEmpty())
        return;
    HeaderJob job{};
    job.data = &m_data;
    if (!readHeader(job))
        throw JpegError(job.errors.pub.msg_code);
    m_width = job.width;
    m_height = job.height;
    m_progressive = job.multipleScans;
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
    JpegProgress running(progress, now);
    DecodeJob job{};
    job.data = &m_data;
    job.options = m_options;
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
    if (!decoded)
        throw JpegError(job.errors.pub.msg_code);
    return true;
}
