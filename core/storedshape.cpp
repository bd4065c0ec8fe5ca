// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/storedshape.h"

#include "core/programerror.h"

#include <QImage>
#include <QtEndian>

namespace {

// Converts a window shape between stored bytes, a rectangle list with its bounds, and a QRegion.
// parse checks length, header and bounds before it reads any rectangle; derive builds the same
// kind of list from the coloured pixel runs of an image. Both throw InvalidPictureError when no
// usable shape results, and serialise writes the layout that parse reads. Stored right and bottom
// edges are exclusive while QRect's are inclusive, so one is taken off on reading and added on
// writing.
constexpr qint64 kHeaderSize = 32;
constexpr qint64 kRectSize = 16;
constexpr quint32 kKindRectangles = 1;
// No window is wider or higher; keeps every width and height well inside int.
constexpr qint64 kMaxExtent = 16777215;

// Does not return, so each check in parse ends the work there and the code after it can rely on
// the tested condition.
[[noreturn]] void damaged(const QString &detail)
{
    throw InvalidPictureError(QStringLiteral("Fensterform beschädigt: %1").arg(detail));
}

QString rectText(qint32 l, qint32 t, qint32 r, qint32 b)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(l).arg(t).arg(r).arg(b);
}

// Reads the little-endian 32-bit value at `offset`; the caller has checked the size.
quint32 u32(const QByteArray &data, qint64 offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

qint32 s32(const QByteArray &data, qint64 offset)
{
    return qFromLittleEndian<qint32>(data.constData() + offset);
}

void put32(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    out.append(bytes, 4);
}

// QRect::right() is left + width - 1: a rectangle at x 3 with width 4 has right 6 and is stored
// with 7.
void putRect(QByteArray &out, const QRect &r)
{
    put32(out, r.left());
    put32(out, r.top());
    put32(out, r.right() + 1);
    put32(out, r.bottom() + 1);
}

// The shape runs of one row as [start, end) pairs: each run of `colour` less its
// first pixel; runs of one pixel leave nothing.
QList<QPair<int, int>> rowRuns(const QImage &image, int y, QRgb colour)
{
    QList<QPair<int, int>> runs;
    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    const int width = image.width();
    int x = 0;
    while (x < width) {
        if ((line[x] & RGB_MASK) != (colour & RGB_MASK)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && (line[x] & RGB_MASK) == (colour & RGB_MASK))
            ++x;
        // With the colour at pixels 3 to 7, start is 3 and x stops at 8, so the pair is {4, 8}.
        if (x - start > 1)
            runs.append({start + 1, x});
    }
    return runs;
}

} // namespace

StoredShape StoredShape::parse(const QByteArray &data)
{
    const qint64 size = data.size();
    if (size < 4)
        damaged(QStringLiteral("%1 Bytes reichen nicht für die Längenangabe").arg(size));
    // Held in 64 bits so that a stored value above the int range stays positive and fails the
    // comparison instead of wrapping.
    const qint64 length = u32(data, 0);
    if (length != size - 4)
        damaged(QStringLiteral("Länge %1 angegeben, %2 Bytes vorhanden").arg(length).arg(size - 4));
    if (length == 0)
        return {};
    // From here on bytes 0 to 35 are known to exist, which covers all the header reads below.
    if (length < kHeaderSize)
        damaged(QStringLiteral("Kopf unvollständig (%1 von 32 Bytes)").arg(length));

    const quint32 headerSize = u32(data, 4);
    if (headerSize != kHeaderSize)
        damaged(QStringLiteral("Kopfgröße %1 statt 32").arg(headerSize));
    const quint32 kind = u32(data, 8);
    if (kind != kKindRectangles)
        damaged(QStringLiteral("Datenart %1 statt 1").arg(kind));
    const qint64 count = u32(data, 12);
    const qint64 rectBytes = u32(data, 16);
    // The product needs 64 bits: a count of 0x10000000 times 16 would wrap to 0 in 32 bits and
    // match a byte count of 0.
    if (count * kRectSize != rectBytes)
        damaged(QStringLiteral("%1 Rechtecke, aber %2 Bytes Rechteckdaten").arg(count).arg(rectBytes));
    if (kHeaderSize + rectBytes != length)
        damaged(QStringLiteral("%1 Rechtecke angegeben, die Daten fassen %2")
                    .arg(count)
                    .arg((length - kHeaderSize) / kRectSize));
    if (count == 0)
        damaged(QStringLiteral("keine Rechtecke"));

    const qint32 bl = s32(data, 20), bt = s32(data, 24), br = s32(data, 28), bb = s32(data, 32);
    // The order tests come first, and the differences are taken in 64 bits because edges far
    // apart, such as -2000000000 and 2000000000, would overflow int.
    if (bl >= br || bt >= bb || qint64(br) - bl > kMaxExtent || qint64(bb) - bt > kMaxExtent)
        damaged(QStringLiteral("ungültiges Begrenzungsrechteck %1").arg(rectText(bl, bt, br, bb)));

    StoredShape shape;
    shape.m_bounds.setCoords(bl, bt, br - 1, bb - 1);
    // count has been matched against the real data size by now, so a damaged header cannot ask for
    // a huge reservation.
    shape.m_rects.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = 4 + kHeaderSize + i * kRectSize;
        const qint32 l = s32(data, at), t = s32(data, at + 4), r = s32(data, at + 8), b = s32(data, at + 12);
        if (l >= r || t >= b)
            damaged(QStringLiteral("Rechteck %1 %2 ist leer").arg(i).arg(rectText(l, t, r, b)));
        if (l < bl || t < bt || r > br || b > bb)
            damaged(QStringLiteral("Rechteck %1 %2 liegt außerhalb des Begrenzungsrechtecks %3")
                        .arg(i)
                        .arg(rectText(l, t, r, b), rectText(bl, bt, br, bb)));
        shape.m_rects.append(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    }
    return shape;
}

StoredShape StoredShape::derive(const QImage &image, QRgb shapeColour)
{
    // rowRuns reads each scan line as an array of QRgb, which needs a format with 32 bits per
    // pixel.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QList<QList<QPair<int, int>>> rows;
    rows.reserve(pixels.height());
    for (int y = 0; y < pixels.height(); ++y)
        rows.append(rowRuns(pixels, y, shapeColour));

    StoredShape shape;
    for (int y = 0; y < rows.size();) {
        // Of three identical rows 0, 1 and 2, the first two become one band of height 2; row 2
        // then starts afresh and is compared with row 3.
        const bool pair = !rows[y].isEmpty() && y + 1 < rows.size() && rows[y] == rows[y + 1];
        const int height = pair ? 2 : 1;
        for (const auto &[start, end] : std::as_const(rows[y]))
            shape.m_rects.append(QRect(start, y, end - start, height));
        y += height;
    }
    if (shape.m_rects.isEmpty())
        throw InvalidPictureError(QStringLiteral("Fensterform leer: das Bild hat keine Formpixel"));
    // Uniting with a null QRect gives the other rectangle, so the first one sets the bounds and
    // the rest widen them.
    for (const QRect &r : std::as_const(shape.m_rects))
        shape.m_bounds |= r;
    return shape;
}

QByteArray StoredShape::serialise() const
{
    QByteArray out;
    if (!isPresent()) {
        put32(out, 0);
        return out;
    }
    const qint32 rectBytes = qint32(m_rects.size() * kRectSize);
    out.reserve(4 + kHeaderSize + rectBytes);
    put32(out, qint32(kHeaderSize + rectBytes));
    put32(out, qint32(kHeaderSize));
    put32(out, qint32(kKindRectangles));
    put32(out, qint32(m_rects.size()));
    put32(out, rectBytes);
    putRect(out, m_bounds);
    for (const QRect &r : m_rects)
        putRect(out, r);
    return out;
}

QRegion StoredShape::region() const
{
    // Stored rectangles may overlap or come in any order: unite them one by one.
    QRegion region;
    for (const QRect &r : m_rects)
        region += r;
    return region;
}
