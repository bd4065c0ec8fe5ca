// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

// JPEG files written by libjpeg into memory, with the segments that cameras
// add: what the decoder's tests and the fuzz targets' seeds are made of. The
// user links JPEG::JPEG.
class JpegWriter {
public:
    // A file of `width` x `height` pixels from `samples`: rows of pixels of 3
    // bytes (RGB) or, for JCS_CMYK input, 4 (the inks as stored). `configure`
    // sets what else the file is to be after libjpeg's defaults; `app1`, when not
    // empty, is written as an APP1 segment after the header.
    static QByteArray write(int width, int height, J_COLOR_SPACE input, const std::vector<JSAMPLE> &samples,
                            const std::function<void(jpeg_compress_struct &)> &configure = {},
                            const QByteArray &app1 = {})
    {
        jpeg_compress_struct cinfo {};
        jpeg_error_mgr errors {};
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        unsigned char *out = nullptr;
        unsigned long outSize = 0;
        jpeg_mem_dest(&cinfo, &out, &outSize);
        cinfo.image_width = JDIMENSION(width);
        cinfo.image_height = JDIMENSION(height);
        cinfo.input_components = input == JCS_CMYK ? 4 : 3;
        cinfo.in_color_space = input;
        jpeg_set_defaults(&cinfo);
        if (configure)
            configure(cinfo);
        jpeg_start_compress(&cinfo, TRUE);
        if (!app1.isEmpty())
            jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(app1.constData()),
                              unsigned(app1.size()));
        const size_t stride = size_t(width) * size_t(cinfo.input_components);
        if (samples.size() != stride * size_t(height)) {
            std::fprintf(stderr, "JpegWriter: %zu samples for %d x %d\n", samples.size(), width, height);
            std::abort();
        }
        while (cinfo.next_scanline < cinfo.image_height) {
            auto *row = const_cast<JSAMPLE *>(samples.data() + cinfo.next_scanline * stride);
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(outSize));
        std::free(out);
        return bytes;
    }

    // An APP1 payload of EXIF data whose first image directory holds the
    // orientation `value` after an entry of another tag, in the TIFF byte order
    // "II" or, with `bigEndian`, "MM".
    static QByteArray exifOrientation(int value, bool bigEndian)
    {
        QByteArray tiff;
        const auto put16 = [&](int v) {
            tiff += bigEndian ? char(v >> 8) : char(v & 0xFF);
            tiff += bigEndian ? char(v & 0xFF) : char(v >> 8);
        };
        const auto put32 = [&](quint32 v) {
            put16(bigEndian ? int(v >> 16) : int(v & 0xFFFF));
            put16(bigEndian ? int(v & 0xFFFF) : int(v >> 16));
        };
        tiff += bigEndian ? "MM" : "II";
        put16(42);
        put32(8);
        put16(2);
        // ImageWidth, a LONG, then the orientation, a SHORT in the value's first half.
        put16(0x0100);
        put16(4);
        put32(1);
        put32(32);
        put16(0x0112);
        put16(3);
        put32(1);
        put16(value);
        put16(0);
        put32(0);
        return QByteArray("Exif\0\0", 6) + tiff;
    }
};
