// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>

class PictureSource;

// Decodes Windows bitmap files (".bmp") without any Qt image plugin, so that the
// accepted files and the failures are the program's own.
//
// Accepted: BITMAPCOREHEADER (12 bytes), BITMAPINFOHEADER (40), the undocumented
// V2 and V3 headers (52 and 56: the 40 bytes and the colour masks), BITMAPV4HEADER
// (108) and BITMAPV5HEADER (124); the OS/2 2.x header at any length from 16 to 64
// bytes that is a multiple of 4 and not one of the Windows lengths (a 40-byte header
// is taken as the Windows one, as other decoders do), its missing fields counting as
// zero; 1, 4, 8, 16, 24 and 32 bits per pixel; BI_RGB, BI_RLE8, BI_RLE4 and
// BI_BITFIELDS (the OS/2 Huffman 1D and RLE24 compressions are rejected); bottom-up
// and top-down rows; colour tables shorter than the depth allows, and longer ones,
// of which only the entries a pixel can index are read.
class BitmapDecoder {
public:
    // Bitmaps with more pixels than this are rejected before anything is allocated.
    static constexpr qint64 MaxPixels = 100'000'000;

    // A run-length stream sets at most 255 pixels per 2-byte command; the pixels it
    // skips or leaves untouched cost it nothing, so a few bytes could otherwise make
    // the decoder allocate and fill hundreds of megabytes. A run-length bitmap may
    // therefore have more than RleFreePixels pixels (2048 x 2048, 16 MB decoded) only
    // as far as its stream (the header's image size, or else the rest of the file)
    // holds RlePixelsPerByte pixels per byte: twice what its runs could set, so a
    // picture that runs paint at least half of always passes, and a larger one that
    // is mostly skipped background is rejected.
    static constexpr qint64 RleFreePixels = 2048 * 2048;
    static constexpr qint64 RlePixelsPerByte = 256;

    // The picture in `data`, always in QImage::Format_RGB32, so fills and pixel
    // reads behave alike whatever the file's depth. Empty data gives a null image
    // (a 0 x 0 bitmap).
    // Throws ReadError ("Stream-Lesefehler") when the data ends inside the file
    // header, the info header, the colour table (or colour masks) or the pixel data;
    // throws InvalidPictureError ("Bitmap ist ungültig") when the signature is not "BM"
    // or the contents cannot be decoded (unknown header size, depth or compression,
    // a width or height of 0, a negative width, more than MaxPixels pixels, an RLE
    // bitmap larger than its stream allows, an RLE stream that breaks off inside a
    // command). Never reads outside `data`.
    static QImage decode(const QByteArray &data);
    // The same from a source, read only as far as the headers say the pixels go: a
    // run-length stream without its size in the header up to the most bytes its
    // pixels can need (two a pixel and an end of line a row). Throws ReadError
    // also when reading the file fails.
    static QImage decode(const PictureSource &source);
};
