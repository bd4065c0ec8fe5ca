// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

// The decoding settings of a JPEG picture.
struct JpegOptions {
    bool pixelFormat8 = false;       // an 8-bit palette picture of 236 colours, else 24-bit colour
    int scale = 1;                   // 1, 2, 4 or 8: the picture is decoded at 1/scale of its size
    bool grayscale = false;          // decode the brightness only
    bool bestQuality = true;         // accurate DCT, two-pass quantisation, Floyd-Steinberg dithering,
                                     // fancy upsampling, block smoothing; else the fast variants
    bool progressiveDisplay = false; // show quick passes while a file of several scans decodes
    // When valid and smaller than the upright picture: the picture is decoded at
    // libjpeg's DCT scale M/8 (M from 1 to 8) with the smallest M whose size is at
    // least targetSize both ways, or at 1/scale when that is smaller. A big photo
    // decodes fast and small; the caller scales it down the rest of the way.
    QSize targetSize;
    bool operator==(const JpegOptions &) const = default;

    // What the main window shows a picture with: 8 bits with a palette, full
    // size, colour, best quality, progressive display.
    static constexpr JpegOptions pictureView()
    {
        return {.pixelFormat8 = true, .scale = 1, .grayscale = false, .bestQuality = true,
                .progressiveDisplay = true, .targetSize = {}};
    }
};
