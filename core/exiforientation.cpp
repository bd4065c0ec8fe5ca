// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exiforientation.h"

#include <algorithm>
#include <cstring>

namespace {

// The literal's own terminator supplies the second zero, so the array holds exactly the
// signatureSize bytes that memcmp compares.
constexpr char exifSignature[] = "Exif\0";
constexpr qsizetype signatureSize = 6;
constexpr quint16 orientationTag = 0x0112;
constexpr quint16 shortType = 3;
constexpr qsizetype entrySize = 12;

// Reads the TIFF data's integers in its own byte order, never past its end.
class TiffReader {
public:
    TiffReader(const uchar *data, qsizetype size) : m_data(data), m_size(size) {}

    // Must succeed before other reads, which depend on m_bigEndian. Its eight-byte minimum also
    // covers the directory offset at 4, so fromApp1() reads that without asking holds().
    bool setByteOrder()
    {
        if (m_size < 8)
            return false;
        if (m_data[0] == 'I' && m_data[1] == 'I')
            m_bigEndian = false;
        else if (m_data[0] == 'M' && m_data[1] == 'M')
            m_bigEndian = true;
        else
            return false;
        return u16(2) == 42;
    }
    // Subtracting count avoids an overflowing sum. With 20 bytes and a count of 12, offset 8
    // passes and 9 fails; a count above the size leaves a negative limit.
    bool holds(qint64 offset, qint64 count) const { return offset >= 0 && count >= 0 && offset <= m_size - count; }
    // Only called for offsets that holds() has passed.
    quint16 u16(qint64 offset) const
    {
        const uchar *p = m_data + offset;
        return m_bigEndian ? quint16(p[0] << 8 | p[1]) : quint16(p[1] << 8 | p[0]);
    }
    quint32 u32(qint64 offset) const
    {
        const quint32 high = u16(offset + (m_bigEndian ? 0 : 2));
        const quint32 low = u16(offset + (m_bigEndian ? 2 : 0));
        return high << 16 | low;
    }

private:
    const uchar *m_data;
    qsizetype m_size;
    bool m_bigEndian = false;
};

} // namespace

ExifOrientation::ExifOrientation(int value) : m_value(value >= 1 && value <= 8 ? value : 1) {}

ExifOrientation ExifOrientation::fromApp1(const uchar *data, qsizetype size)
{
    if (size < signatureSize || std::memcmp(data, exifSignature, signatureSize) != 0)
        return {};
    TiffReader tiff(data + signatureSize, size - signatureSize);
    if (!tiff.setByteOrder())
        return {};
    // Counted from the start of the TIFF data, not of the payload. The 64-bit type keeps large
    // unsigned offsets positive.
    const qint64 directory = tiff.u32(4);
    if (!tiff.holds(directory, 2))
        return {};
    const int entries = tiff.u16(directory);
    for (int i = 0; i < entries; ++i) {
        // Entries follow the two-byte count: with the directory at 8, entry 1 starts at 8 + 2 + 12
        // = 22.
        const qint64 entry = directory + 2 + i * entrySize;
        if (!tiff.holds(entry, entrySize))
            return {};
        if (tiff.u16(entry) != orientationTag)
            continue;
        if (tiff.u16(entry + 2) != shortType || tiff.u32(entry + 4) != 1)
            return {};
        // A single short fills the first two bytes of the value field in either byte order. The
        // constructor turns an out-of-range value into 1.
        return ExifOrientation(tiff.u16(entry + 8));
    }
    return {};
}

QSize ExifOrientation::shownSize(const QSize &stored) const
{
    // Transposing is its own inverse, so this also turns an upright size back into the stored one.
    return swapsSides() ? stored.transposed() : stored;
}

QPoint ExifOrientation::map(const QPoint &point, const QSize &stored) const
{
    const int x = point.x();
    const int y = point.y();
    const int right = stored.width() - 1;
    const int bottom = stored.height() - 1;
    switch (m_value) {
    case 2:
        return {right - x, y};
    case 3:
        return {right - x, bottom - y};
    case 4:
        return {x, bottom - y};
    case 5:
        return {y, x};
    case 6:
        // In a 4 x 3 picture bottom is 2, so (0, 0) lands on (2, 0) and (3, 0) on (2, 3): the top
        // row becomes the right column.
        return {bottom - y, x};
    case 7:
        return {bottom - y, right - x};
    case 8:
        return {y, right - x};
    default:
        return point;
    }
}

QRect ExifOrientation::map(const QRect &rect, const QSize &stored) const
{
    // An empty rectangle's bottomRight lies before its topLeft, and the least and greatest
    // coordinates below would make a covering rectangle of it.
    if (rect.isEmpty())
        return {};
    // Built from the corners' least and greatest coordinates: QRect::normalized()
    // would drop a row and a column of a rectangle given bottom-up.
    const QPoint a = map(rect.topLeft(), stored);
    const QPoint b = map(rect.bottomRight(), stored);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}
