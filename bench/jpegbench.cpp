// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times JpegPicture: header reading and decoding with the main window's settings
// (8-bit, 236 colours, progressive display), optionally in 24-bit colour or
// without the quick passes of progressive display, and counts the quick passes.
// With --libjpeg it times libjpeg called directly instead, with the settings of
// the picture view's final pass (accurate DCT, fancy upsampling, block
// smoothing; in 8 bits two-pass quantisation to 236 colours with
// Floyd-Steinberg dithering), in one go: no buffered-image mode, no quick
// passes. Each file is timed --runs times; the last line gives the median and
// the 90th percentile of header plus decode over all files and runs. With
// --only, files of another size are left out. With --target, JpegPicture decodes
// at the DCT scale nearest above that size, as the picture view does for a
// picture larger than the screen.
//
//   jpegbench [--runs N] [--24bit] [--one-pass | --libjpeg] [--only WIDTHxHEIGHT] [--target WIDTHxHEIGHT] FILE.jpg...
//   jpegbench --make-ppm WIDTH HEIGHT FILE.ppm
//   jpegbench --make-hostile progressive|baseline FILE.jpg
//
// The second form writes a photo-like test picture (soft colour clouds with fine
// grain, the same for the same size) to be turned into JPEG files with cjpeg.
// The third writes a file of a few kilobytes that declares 10000 x 10000 pixels of
// one colour, the most the decoder accepts: with 99 almost empty progressive
// scans, or as one baseline scan. Their cost in time and memory, one file per run:
//   /usr/bin/time -v jpegbench --runs 1 FILE.jpg
//
// The figures of bench/bench-picture.sh, each alone:
//   the kit's 640x480 pictures, as the program decodes them and with libjpeg alone:
//     build/jpegbench --runs 5 --only 640x480 build/*.jpg
//     build/jpegbench --runs 5 --only 640x480 --libjpeg build/*.jpg
//   a 4000x3000 progressive photo, with and without the quick passes:
//     build/jpegbench --make-ppm 4000 3000 big.ppm
//     cjpeg -progressive -quality 90 -outfile big.jpg big.ppm
//     build/jpegbench --runs 5 big.jpg
//     build/jpegbench --runs 5 --one-pass big.jpg

#include "core/programerror.h"
#include "core/jpegpicture.h"
#include "bench/timings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include <jpeglib.h>

namespace {

QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 160));
    QRandomGenerator random(4711);
    {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 60; ++i) {
            const QPointF centre(random.bounded(width), random.bounded(height));
            const qreal radius = (width + height) / 40.0 * (1 + random.bounded(8));
            QRadialGradient gradient(centre, radius);
            gradient.setColorAt(0, QColor(random.bounded(256), random.bounded(256), random.bounded(256), 200));
            gradient.setColorAt(1, Qt::transparent);
            painter.setBrush(gradient);
            painter.drawEllipse(centre, radius, radius);
        }
    }
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(25)) - 12;
            const auto channel = [grain](int value) { return std::clamp(value + grain, 0, 255); };
            row[x] = qRgb(channel(qRed(row[x])), channel(qGreen(row[x])), channel(qBlue(row[x])));
        }
    }
    return image;
}

// 99 scans for a colour picture: the DC coefficients of all components in six
// steps, each luminance AC coefficient in a scan of its own and the first 28 of
// them refined once more, the chroma AC coefficients in one scan each.
std::vector<jpeg_scan_info> manyScans()
{
    std::vector<jpeg_scan_info> scans;
    const auto add = [&scans](std::initializer_list<int> components, int ss, int se, int ah, int al) {
        jpeg_scan_info scan{};
        scan.comps_in_scan = int(components.size());
        std::copy(components.begin(), components.end(), scan.component_index);
        scan.Ss = ss;
        scan.Se = se;
        scan.Ah = ah;
        scan.Al = al;
        scans.push_back(scan);
    };
    add({0, 1, 2}, 0, 0, 0, 5);
    for (int bit = 5; bit > 0; --bit)
        add({0, 1, 2}, 0, 0, bit, bit - 1);
    for (int k = 1; k <= 63; ++k)
        add({0}, k, k, 0, 1);
    add({1}, 1, 63, 0, 0);
    add({2}, 1, 63, 0, 0);
    for (int k = 1; k <= 28; ++k)
        add({0}, k, k, 1, 0);
    return scans;
}

// A 16 x 16 picture of one colour whose frame header then declares 10000 x 10000
// pixels: every scan ends long before its last block, and the decoder passes over
// the rest as blocks without data. libjpeg ends the tool on an error.
QByteArray hostileJpeg(bool progressive)
{
    constexpr int Tile = 16;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = Tile;
    cinfo.image_height = Tile;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    const std::vector<jpeg_scan_info> scans = manyScans();
    if (progressive) {
        cinfo.scan_info = scans.data();
        cinfo.num_scans = int(scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::array<JSAMPLE, Tile * 3> row;
    for (int x = 0; x < Tile; ++x) {
        row[x * 3] = 90;
        row[x * 3 + 1] = 150;
        row[x * 3 + 2] = 210;
    }
    JSAMPROW rows[] = {row.data()};
    while (cinfo.next_scanline < cinfo.image_height)
        jpeg_write_scanlines(&cinfo, rows, 1);
    jpeg_finish_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);

    // The frame header (SOF0 or SOF2) comes before any scan: walk the segments to it.
    for (qsizetype pos = 2; pos + 9 <= bytes.size();) {
        const int marker = uchar(bytes[pos + 1]);
        if (marker == 0xc0 || marker == 0xc2) {
            for (const qsizetype at : {pos + 5, pos + 7}) {
                bytes[at] = char(10000 >> 8);
                bytes[at + 1] = char(10000 & 0xff);
            }
            break;
        }
        pos += 2 + ((uchar(bytes[pos + 2]) << 8) | uchar(bytes[pos + 3]));
    }
    return bytes;
}

struct Timing {
    double headerMs = 0;
    double decodeMs = 0;
};

// libjpeg alone with the picture view's final settings (see the top of this
// file), into a buffer of the whole picture as JpegPicture fills one. libjpeg's
// own error handler ends the tool on a damaged file.
Timing decodeWithLibjpeg(const QByteArray &bytes, bool pixelFormat8)
{
    QElapsedTimer timer;
    timer.start();
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    Timing timing;
    timing.headerMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    cinfo.do_block_smoothing = TRUE;
    if (pixelFormat8) {
        cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = JpegPicture::PaletteColors;
        cinfo.two_pass_quantize = TRUE;
        cinfo.dither_mode = JDITHER_FS;
    } else {
        cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRA;
    }
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * size_t(cinfo.output_components);
    std::vector<JSAMPLE> pixels(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    timing.decodeMs = timer.nsecsElapsed() / 1e6;
    return timing;
}

int usage()
{
    std::fprintf(stderr, "usage: jpegbench [--runs N] [--24bit] [--one-pass | --libjpeg] [--only WIDTHxHEIGHT] FILE.jpg...\n"
                         "       jpegbench --make-ppm WIDTH HEIGHT FILE.ppm\n"
                         "       jpegbench --make-hostile progressive|baseline FILE.jpg\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);

    if (arguments.value(0) == QLatin1String("--make-ppm")) {
        if (arguments.size() != 4)
            return usage();
        const QImage image = photoLike(arguments[1].toInt(), arguments[2].toInt());
        return image.save(arguments[3], "PPM") ? 0 : 1;
    }
    if (arguments.value(0) == QLatin1String("--make-hostile")) {
        const QString kind = arguments.value(1);
        if (arguments.size() != 3 || (kind != QLatin1String("progressive") && kind != QLatin1String("baseline")))
            return usage();
        QFile file(arguments[2]);
        const QByteArray bytes = hostileJpeg(kind == QLatin1String("progressive"));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? 0 : 1;
    }

    int runs = 10;
    bool libjpegAlone = false;
    QString only;
    JpegOptions options = JpegOptions::pictureView();
    QStringList files;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--runs") && i + 1 < arguments.size())
            runs = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--24bit"))
            options.pixelFormat8 = false;
        else if (arguments[i] == QLatin1String("--one-pass"))
            options.progressiveDisplay = false;
        else if (arguments[i] == QLatin1String("--libjpeg"))
            libjpegAlone = true;
        else if (arguments[i] == QLatin1String("--only") && i + 1 < arguments.size())
            only = arguments[++i];
        else if (arguments[i] == QLatin1String("--target") && i + 1 < arguments.size()) {
            const QStringList sides = arguments[++i].split(QLatin1Char('x'));
            options.targetSize = QSize(sides.value(0).toInt(), sides.value(1).toInt());
        }
        else
            files.append(arguments[i]);
    }
    if (files.isEmpty() || (libjpegAlone && !options.progressiveDisplay))
        return usage();

    std::printf("%s\n", libjpegAlone ? "libjpeg alone, the final pass's settings, in one go"
                                     : "JpegPicture, the picture view's settings");
    std::printf("%-40s %11s %7s %6s %12s %12s\n", "file", "size", "scans", "quick", "header ms", "decode ms");
    std::vector<double> all;
    qsizetype timed = 0;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::vector<double> header;
        std::vector<double> decode;
        int quickPasses = 0;
        try {
            const JpegPicture picture(bytes);
            const QString size = QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
            if (!only.isEmpty() && size != only)
                continue;
            ++timed;
            for (int run = 0; run < runs; ++run) {
                Timing timing;
                if (libjpegAlone) {
                    timing = decodeWithLibjpeg(bytes, options.pixelFormat8);
                } else {
                    QElapsedTimer timer;
                    timer.start();
                    JpegPicture picture(bytes);
                    timing.headerMs = timer.nsecsElapsed() / 1e6;
                    picture.setOptions(options);
                    timer.restart();
                    picture.decode();
                    timing.decodeMs = timer.nsecsElapsed() / 1e6;
                    quickPasses = picture.quickPasses();
                }
                header.push_back(timing.headerMs);
                decode.push_back(timing.decodeMs);
                all.push_back(timing.headerMs + timing.decodeMs);
            }
            std::printf("%-40s %11s %7s %6d %12.3f %12.1f   (median of %d; min %.1f)\n", qPrintable(path),
                        qPrintable(size), picture.isProgressive() ? "several" : "one", quickPasses,
                        Timings::median(header), Timings::median(decode), runs, *std::min_element(decode.begin(), decode.end()));
        } catch (const ProgramError &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(e.message()));
            return 1;
        }
    }
    if (all.empty()) {
        std::fprintf(stderr, "no file of the size %s\n", qPrintable(only));
        return 1;
    }
    std::printf("all %lld files, %d runs each, header + decode: median %.1f ms, 90th percentile %.1f ms\n",
                static_cast<long long>(timed), runs, Timings::median(all), Timings::percentile90(all));
    return 0;
}
