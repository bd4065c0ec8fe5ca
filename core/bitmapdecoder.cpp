// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/bitmapdecoder.h"

#include "core/picturesource.h"
#include "core/programerror.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr qint64 FileHeaderSize = 14;
constexpr quint32 CoreHeaderSize = 12;
constexpr quint32 InfoHeaderSize = 40;
constexpr quint32 V2HeaderSize = 52;
constexpr quint32 V3HeaderSize = 56;
constexpr quint32 V4HeaderSize = 108;
constexpr quint32 V5HeaderSize = 124;
constexpr quint32 Os2MinHeaderSize = 16;
constexpr quint32 Os2MaxHeaderSize = 64;

constexpr quint32 BI_RGB = 0;
constexpr quint32 BI_RLE8 = 1;
constexpr quint32 BI_RLE4 = 2;
constexpr quint32 BI_BITFIELDS = 3;

const QRgb Black = qRgb(0, 0, 0);

enum class HeaderKind { Core, Os2, Windows };

[[noreturn]] void invalid()
{
    throw InvalidPictureError(QStringLiteral("Bitmap ist ungültig"));
}

// The file's bytes from `base` on, read from the source only as far as the decoder
// has asked for: the headers first, then, from where the pixels start, as far as
// the headers say they go.
class FileBytes {
public:
    FileBytes(const PictureSource &source, qint64 base) : m_source(source), m_base(base) {}

    // Reads on until the bytes before `end` are here or the source has ended;
    // returns the end of the bytes here.
    qint64 fetch(qint64 end)
    {
        const qint64 had = m_base + m_bytes.size();
        // No more room than the file has: a header may promise far more.
        end = std::min(end, m_source.size());
        if (end <= had || m_ended)
            return had;
        m_bytes.resize(end - m_base);
        qint64 size = had - m_base;
        while (m_base + size < end) {
            const qint64 count = m_source.read(m_base + size, m_bytes.data() + size, end - m_base - size);
            if (count == 0) {
                m_ended = true;
                break;
            }
            size += count;
        }
        m_bytes.resize(size);
        return m_base + size;
    }
    // Throws ReadError unless the `count` bytes from `offset` are in the file.
    void require(qint64 offset, qint64 count)
    {
        if (offset < m_base || count < 0 || fetch(offset + count) < offset + count)
            throw ReadError();
    }
    // Only for bytes that require() or fetch() have brought in; valid until the next fetch.
    const uchar *at(qint64 offset) const
    {
        return reinterpret_cast<const uchar *>(m_bytes.constData()) + (offset - m_base);
    }

private:
    const PictureSource &m_source;
    const qint64 m_base;
    QByteArray m_bytes;
    bool m_ended = false;
};


quint16 u16(const uchar *p)
{
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32(const uchar *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// The fields of whichever info header the file has, widened so that no
// arithmetic on them can overflow.
struct Info {
    qint64 width = 0;
    qint64 rows = 0;
    bool topDown = false;
    int bitCount = 0;
    quint32 compression = BI_RGB;
    quint32 sizeImage = 0;
    quint32 colorsUsed = 0;
    std::array<quint32, 3> masks{}; // red, green, blue
};

// The most bytes a run-length stream without a size of its own is read to: one
// run of one pixel for every pixel and an end of line for every row, and the end
// of the bitmap. A longer stream can only pad.
qint64 rleStreamBound(const Info &info)
{
    return 2 * info.width * info.rows + 2 * info.rows + 2;
}

// One colour channel of a 16- or 32-bit pixel, scaled to 0..255 with rounding.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint32 max = 0; // the largest value of the channel's bits; 0 for an empty mask
    std::array<quint8, 256> scaled{}; // used when max < 256

    explicit Channel(quint32 m) : mask(m)
    {
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        max = mask >> shift;
        if ((max & (max + 1)) != 0)
            invalid(); // the channel's bits are not contiguous
        if (max < 256)
            for (quint32 v = 0; v <= max; ++v)
                scaled[v] = quint8((v * 255 + max / 2) / max);
    }

    int operator()(quint32 pixel) const
    {
        if (max == 0)
            return 0;
        const quint32 v = (pixel & mask) >> shift;
        if (max < 256)
            return scaled[v];
        return int((quint64(v) * 255 + max / 2) / max);
    }
};

// Throws InvalidPictureError for a header size that no known header has.
HeaderKind headerKind(quint32 headerSize)
{
    switch (headerSize) {
    case CoreHeaderSize:
        return HeaderKind::Core;
    case InfoHeaderSize:
    case V2HeaderSize:
    case V3HeaderSize:
    case V4HeaderSize:
    case V5HeaderSize:
        return HeaderKind::Windows;
    }
    if (headerSize >= Os2MinHeaderSize && headerSize <= Os2MaxHeaderSize && headerSize % 4 == 0)
        return HeaderKind::Os2;
    invalid();
}

Info readInfo(const uchar *h, quint32 headerSize, HeaderKind kind)
{
    Info info;
    if (kind == HeaderKind::Core) {
        info.width = u16(h + 4);
        info.rows = u16(h + 6);
        info.bitCount = u16(h + 10);
        return info;
    }
    // Only an OS/2 2.x header can end before a field; the field then counts as zero.
    auto field = [&](quint32 offset) { return offset + 4 <= headerSize ? u32(h + offset) : 0u; };
    if (kind == HeaderKind::Os2) {
        // Unsigned, and always bottom-up.
        info.width = u32(h + 4);
        info.rows = u32(h + 8);
    } else {
        info.width = qint32(u32(h + 4));
        const qint64 height = qint32(u32(h + 8));
        info.topDown = height < 0;
        info.rows = info.topDown ? -height : height;
    }
    info.bitCount = u16(h + 14);
    info.compression = field(16);
    info.sizeImage = field(20);
    info.colorsUsed = field(32);
    if (kind == HeaderKind::Windows && headerSize >= V2HeaderSize)
        info.masks = {u32(h + 40), u32(h + 44), u32(h + 48)};
    return info;
}

void validate(const Info &info, HeaderKind kind)
{
    const qint64 max = BitmapDecoder::MaxPixels;
    if (info.width <= 0 || info.rows <= 0 || info.width > max || info.rows > max
        || info.width * info.rows > max)
        invalid();
    const int bits = info.bitCount;
    bool supported = false;
    switch (info.compression) {
    case BI_RGB:
        supported = bits == 1 || bits == 4 || bits == 8 || bits == 24
            || (kind != HeaderKind::Core && (bits == 16 || bits == 32));
        break;
    case BI_RLE8:
        supported = bits == 8 && !info.topDown; // compressed bitmaps are bottom-up only
        break;
    case BI_RLE4:
        supported = bits == 4 && !info.topDown;
        break;
    case BI_BITFIELDS: // in an OS/2 2.x header the value means Huffman 1D
        supported = kind == HeaderKind::Windows && (bits == 16 || bits == 32);
        break;
    }
    if (!supported)
        invalid();
}

// Decodes one RLE8 or RLE4 stream into `image`, which holds the table's first
// colour where the stream skips pixels (as a zero-filled indexed bitmap would).
// Pixels beyond a row's end or above the last row are dropped, as some encoders
// pad odd runs; a command cut off by the end of the stream makes it invalid. A
// stream may end without its end-of-bitmap mark.
void decodeRle(QImage &image, const uchar *p, const uchar *end, bool fourBit,
               const std::array<QRgb, 256> &colors)
{
    const qint64 width = image.width();
    const qint64 rows = image.height();
    qint64 x = 0;
    qint64 y = 0; // counted from the bottom row
    auto put = [&](int index) {
        if (x < width && y < rows)
            reinterpret_cast<QRgb *>(image.scanLine(int(rows - 1 - y)))[x] = colors[index];
        ++x;
    };
    while (end - p >= 2) {
        const int count = p[0];
        const int value = p[1];
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(fourBit ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return;
        } else if (value == 2) { // delta
            if (end - p < 2)
                invalid();
            x += p[0];
            y += p[1];
            p += 2;
        } else { // absolute run of `value` pixels, padded to an even byte count
            const qint64 bytes = fourBit ? (value + 1) / 2 : value;
            if (end - p < bytes)
                invalid();
            for (int i = 0; i < value; ++i)
                put(fourBit ? ((i & 1) ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]);
            p += bytes;
            if ((bytes & 1) && p < end)
                ++p;
        }
    }
    if (p != end)
        invalid(); // one odd byte left: a command cut in half
}

void decodeRows(QImage &image, const uchar *pixels, qint64 stride, const Info &info,
                const std::array<QRgb, 256> &colors, const std::array<Channel, 3> &channels)
{
    const int width = int(info.width);
    const int rows = int(info.rows);
    const Channel &red = channels[0];
    const Channel &green = channels[1];
    const Channel &blue = channels[2];
    for (int r = 0; r < rows; ++r) {
        const uchar *src = pixels + r * stride;
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(info.topDown ? r : rows - 1 - r));
        switch (info.bitCount) {
        case 1:
            for (int x = 0; x < width; ++x)
                dst[x] = colors[(src[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                dst[x] = colors[(x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4];
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                dst[x] = colors[src[x]];
            break;
        case 16:
            for (int x = 0; x < width; ++x) {
                const quint32 v = u16(src + 2 * x);
                dst[x] = qRgb(red(v), green(v), blue(v));
            }
            break;
        case 24:
            for (int x = 0; x < width; ++x)
                dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        case 32:
            for (int x = 0; x < width; ++x) {
                const quint32 v = u32(src + 4 * x);
                dst[x] = qRgb(red(v), green(v), blue(v));
            }
            break;
        }
    }
}

} // namespace

QImage BitmapDecoder::decode(const QByteArray &data)
{
    return decode(PictureSource(data));
}

QImage BitmapDecoder::decode(const PictureSource &source)
{
    FileBytes file(source, 0);
    if (file.fetch(1) == 0)
        return QImage();

    file.require(0, FileHeaderSize);
    if (file.at(0)[0] != 'B' || file.at(0)[1] != 'M')
        invalid();
    const qint64 offBits = u32(file.at(10));

    file.require(FileHeaderSize, 4);
    const quint32 headerSize = u32(file.at(FileHeaderSize));
    const HeaderKind kind = headerKind(headerSize);
    const bool core = kind == HeaderKind::Core;
    file.require(FileHeaderSize, headerSize);
    Info info = readInfo(file.at(FileHeaderSize), headerSize, kind);
    validate(info, kind);
    qint64 pos = FileHeaderSize + headerSize;

    if (info.compression == BI_BITFIELDS && headerSize == InfoHeaderSize) {
        file.require(pos, 12);
        info.masks = {u32(file.at(pos)), u32(file.at(pos + 4)), u32(file.at(pos + 8))};
        pos += 12;
    } else if (info.compression == BI_RGB && info.bitCount == 16) {
        info.masks = {0x7C00, 0x03E0, 0x001F};
    } else if (info.compression == BI_RGB && info.bitCount == 32) {
        info.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    }
    const std::array<Channel, 3> channels{Channel(info.masks[0]), Channel(info.masks[1]),
                                          Channel(info.masks[2])};

    // Indices beyond a short table read as black; entries beyond the ones a pixel
    // can index are not read.
    std::array<QRgb, 256> colors;
    colors.fill(Black);
    qint64 tableEnd = pos;
    if (info.bitCount <= 8) {
        const qint64 maxEntries = qint64(1) << info.bitCount;
        const qint64 entrySize = core ? 3 : 4;
        qint64 entries = info.colorsUsed > 0 ? qint64(info.colorsUsed) : maxEntries;
        // A core header has no count of its own: a pixel offset that starts the
        // pixels before a full table tells that the table is shorter.
        if (core && offBits > pos && offBits < pos + maxEntries * entrySize)
            entries = (offBits - pos) / entrySize;
        const qint64 used = std::min(entries, maxEntries);
        file.require(pos, used * entrySize);
        for (qint64 i = 0; i < used; ++i) {
            const uchar *e = file.at(pos + i * entrySize);
            colors[i] = qRgb(e[2], e[1], e[0]);
        }
        tableEnd = pos + entries * entrySize;
        pos += used * entrySize;
    }

    // The pixel offset is honoured when it lies past the headers and the colours
    // read; a smaller one (often 0) means the pixels follow the whole table.
    const qint64 pixelOffset = offBits >= pos ? offBits : tableEnd;
    const bool rle = info.compression == BI_RLE8 || info.compression == BI_RLE4;
    const qint64 stride = (info.width * info.bitCount + 31) / 32 * 4;
    // The bytes between the colours and the pixels are never read.
    FileBytes pixelData(source, pixelOffset);
    qint64 pixelBytes = 0;
    if (rle) {
        if (pixelOffset > source.size())
            throw ReadError();
        pixelBytes = info.sizeImage > 0 ? qint64(info.sizeImage)
                                         : pixelData.fetch(pixelOffset + rleStreamBound(info)) - pixelOffset;
    } else {
        pixelBytes = stride * info.rows;
    }
    pixelData.require(pixelOffset, pixelBytes);
    if (rle && info.width * info.rows > std::max(BitmapDecoder::RleFreePixels,
                                                 BitmapDecoder::RlePixelsPerByte * pixelBytes))
        invalid();

    QImage image(int(info.width), int(info.rows), QImage::Format_RGB32);
    if (image.isNull())
        invalid(); // the memory for the pixels could not be had
    const uchar *pixels = pixelData.at(pixelOffset);
    if (rle) {
        image.fill(colors[0]);
        decodeRle(image, pixels, pixels + pixelBytes, info.compression == BI_RLE4, colors);
    } else {
        decodeRows(image, pixels, stride, info, colors, channels);
    }
    return image;
}
