// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "icowriter.h"

#include <QImage>
#include <QtEndian>

#include <array>

namespace {

// The standard 16-colour palette in its usual order.
constexpr std::array<QRgb, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

void put8(QByteArray &out, int value)
{
    out.append(char(value));
}

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Compares without alpha, so the caller must test opacity itself; -1 means the colour is not in
// the palette.
int paletteIndex(QRgb pixel)
{
    for (int i = 0; i < int(kPalette.size()); ++i) {
        if ((pixel & RGB_MASK) == kPalette[i])
            return i;
    }
    return -1;
}

} // namespace

QByteArray IcoWriter::sixteenColour(const QImage &icon)
{
    const QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    if (width < 8 || height < 1 || width > 256 || height > 256 || width % 8 != 0)
        return {};

    // Rows are stored bottom-up and padded to 4 bytes.
    const int colourStride = (width / 2 + 3) / 4 * 4;
    // One bit per pixel: a width of 16 needs 2 bytes, padded to 4, while its colour row takes 8
    // bytes and needs no padding.
    const int maskStride = (width / 8 + 3) / 4 * 4;
    QByteArray colours(colourStride * height, '\0');
    QByteArray mask(maskStride * height, '\0');
    for (int y = 0; y < height; ++y) {
        const int row = height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            int index = 0;
            if (qAlpha(pixel) == 0) {
                // Transparent: screen AND 1 XOR black leaves the screen as it is.
                mask[row * maskStride + x / 8] = char(mask[row * maskStride + x / 8] | (0x80 >> (x % 8)));
            } else {
                // Only opaque pixels are looked up; transparent ones keep index 0, black, which
                // the mask relies on.
                index = paletteIndex(pixel);
                if (qAlpha(pixel) != 255 || index < 0)
                    return {};
            }
            char &cell = colours[row * colourStride + x / 2];
            // Two pixels share a byte, the left one in the high half: indexes 9 and 12 give 0x9C.
            // The arrays start zeroed, so OR is enough.
            cell = char(cell | (x % 2 == 0 ? index << 4 : index));
        }
    }

    // Header, 16 palette entries of 4 bytes, then both pixel blocks: a 32 x 32 icon gives 40 + 64
    // + 512 + 128 = 744.
    const quint32 dibSize = 40 + 16 * 4 + colours.size() + mask.size();
    QByteArray out;
    // Icon directory with its one entry.
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    // The size fields are single bytes, and the format writes 256 as 0.
    put8(out, width == 256 ? 0 : width);
    put8(out, height == 256 ? 0 : height);
    put8(out, 16);
    put8(out, 0);
    put16(out, 1);
    put16(out, 4);
    put32(out, dibSize);
    // The bitmap starts right after the 6-byte directory header and its single 16-byte entry.
    put32(out, 6 + 16);
    // The bitmap header counts the colour rows and the mask rows together.
    put32(out, 40);
    put32(out, width);
    put32(out, height * 2);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, colours.size() + mask.size());
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    // Palette entries are stored as blue, green, red and a zero byte, in the index order that
    // paletteIndex returns.
    for (QRgb colour : kPalette) {
        put8(out, qBlue(colour));
        put8(out, qGreen(colour));
        put8(out, qRed(colour));
        put8(out, 0);
    }
    out.append(colours);
    out.append(mask);
    return out;
}
