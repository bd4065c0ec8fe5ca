// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>

#include <array>
#include <optional>

// Writes Windows bitmap files byte by byte, so that a test controls every field,
// wrong ones included. The defaults make a valid 1 x 1, 24-bit, bottom-up file
// with a BITMAPINFOHEADER and the pixels right after the colour table.
class BmpBuilder {
public:
    static constexpr quint32 Rgb = 0;
    static constexpr quint32 Rle8 = 1;
    static constexpr quint32 Rle4 = 2;
    static constexpr quint32 Bitfields = 3;

    QByteArray signature = "BM"; // two bytes
    // 12 writes a BITMAPCOREHEADER; any other size the BITMAPINFOHEADER fields (which
    // an OS/2 2.x header shares), cut off at that size, then the masks at offset 40
    // when there are any and the size allows, then zeros.
    quint32 headerSize = 40;
    qint32 width = 1;
    qint32 height = 1; // negative: top-down
    quint16 bitCount = 24;
    quint32 compression = Rgb;
    std::optional<quint32> sizeImage; // default: the size of `pixels`
    quint32 colorsUsed = 0;
    QList<QRgb> colors; // the colour table, as many entries as listed (3 bytes each in a core file)
    // Red, green, blue: after a 40-byte header, inside one of 52 bytes or more.
    std::optional<std::array<quint32, 3>> masks;
    QByteArray gap; // bytes between the colour table and the pixels
    QByteArray pixels;
    std::optional<quint32> offBits; // default: where the pixels start

    QByteArray build() const
    {
        QByteArray info;
        if (headerSize == 12) {
            info = le32(12) + le16(quint16(width)) + le16(quint16(height)) + le16(1) + le16(bitCount);
        } else {
            info = le32(headerSize) + le32(quint32(width)) + le32(quint32(height)) + le16(1)
                + le16(bitCount) + le32(compression)
                + le32(sizeImage.value_or(quint32(pixels.size()))) + le32(2835) + le32(2835)
                + le32(colorsUsed) + le32(0);
            if (masks && headerSize >= 52)
                info += le32((*masks)[0]) + le32((*masks)[1]) + le32((*masks)[2]);
            if (info.size() < qsizetype(headerSize))
                info += QByteArray(headerSize - info.size(), '\0');
            info.truncate(headerSize);
        }
        QByteArray table;
        if (masks && headerSize == 40)
            table += le32((*masks)[0]) + le32((*masks)[1]) + le32((*masks)[2]);
        for (QRgb c : colors) {
            table += char(qBlue(c));
            table += char(qGreen(c));
            table += char(qRed(c));
            if (headerSize != 12)
                table += '\0';
        }
        const quint32 start = quint32(14 + info.size() + table.size() + gap.size());
        const quint32 fileSize = quint32(start + pixels.size());
        QByteArray file = signature + le32(fileSize) + le32(0) + le32(offBits.value_or(start));
        return file + info + table + gap + pixels;
    }

    // One stored row: `bytes` padded to a multiple of 4 with 0xEE, a value that
    // shows up if padding were ever read as pixels.
    static QByteArray row(QByteArray bytes)
    {
        while (bytes.size() % 4 != 0)
            bytes += char(0xEE);
        return bytes;
    }

    static QByteArray le16(quint16 v)
    {
        QByteArray bytes(2, '\0');
        bytes[0] = char(v & 0xFF);
        bytes[1] = char(v >> 8);
        return bytes;
    }

    static QByteArray le32(quint32 v)
    {
        return le16(quint16(v & 0xFFFF)) + le16(quint16(v >> 16));
    }
};
