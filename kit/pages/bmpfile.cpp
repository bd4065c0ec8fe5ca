// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bmpfile.h"

#include <QByteArray>
#include <QFile>

namespace BmpFile {

namespace {
// Builds a whole bitmap in memory and writes it in one go. Both writers start with headers(), add
// a colour table if they have one, then the rows from the bottom up, and hand the bytes to save().
// The colour count and row size given to headers() must match what is appended, because the file
// size and pixel offset are worked out from them.
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int PixelsPerMetre = 2835; // 72 dots per inch

void put16(QByteArray &out, quint16 v)
{
    // Low byte first on every machine: 0x1234 is stored as 34 12.
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

// The file and info headers of a bottom-up, uncompressed bitmap.
QByteArray headers(const QImage &image, int bitCount, int colours, int rowBytes)
{
    // A colour entry takes four bytes, so pixels start at 54 + 8 = 62 for two colours and at 54
    // without a table.
    const quint32 pixelOffset = FileHeaderSize + InfoHeaderSize + 4 * colours;
    const quint32 pixelBytes = quint32(rowBytes) * image.height();
    QByteArray out;
    out += "BM";
    put32(out, pixelOffset + pixelBytes);
    put32(out, 0);
    put32(out, pixelOffset);
    put32(out, InfoHeaderSize);
    put32(out, image.width());
    put32(out, image.height());
    put16(out, 1);
    put16(out, bitCount);
    put32(out, 0); // BI_RGB
    put32(out, pixelBytes);
    put32(out, PixelsPerMetre);
    put32(out, PixelsPerMetre);
    put32(out, colours);
    put32(out, colours);
    return out;
}

bool save(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

bool writeMono(const QImage &image, const QString &path)
{
    // Rows fill whole groups of four bytes: 33 pixels need 8.
    const int rowBytes = (image.width() + 31) / 32 * 4;
    QByteArray out = headers(image, 1, 2, rowBytes);
    put32(out, 0x000000);
    put32(out, 0xFFFFFF);
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops alpha. The leftmost pixel is the highest bit: x = 10 sets 0x20 in
            // byte 1.
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return save(out, path);
}

bool writeRgb24(const QImage &image, const QString &path)
{
    // Five pixels take 15 bytes, padded to 16.
    const int rowBytes = (image.width() * 3 + 3) / 4 * 4;
    QByteArray out = headers(image, 24, 0, rowBytes);
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // The format stores blue first.
            row[3 * x] = char(qBlue(c));
            row[3 * x + 1] = char(qGreen(c));
            row[3 * x + 2] = char(qRed(c));
        }
        out += row;
    }
    return save(out, path);
}

} // namespace BmpFile
