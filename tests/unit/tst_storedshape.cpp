// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/programerror.h"
#include "core/storedshape.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <climits>

// Holds StoredShape against three kinds of input. Byte arrays built by hand go through parse()
// and, where valid, back through serialise(); small pictures drawn as text go through derive();
// and the committed paletteshape.bin is compared with palettebackground.bmp, the picture it has to
// be derivable from. Slots ending in _data fill the table that the slot of the same name then
// fetches row by row. The class keeps no state: a slot builds its input or reads the resource
// files afresh, so the slots can run singly and in any order.
class TestStoredShape : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void damaged_data();
    void damaged();
    void everyTruncationIsRejected();
    void serialiseWritesTheStoredLayout();
    void derive_data();
    void derive();
    void deriveWithoutShapePixelsFails();

    void committedShapeIsDerivedFromTheBackground();
    void committedShapeSizes();
    void tellingRows_data();
    void tellingRows();
    void backgroundHasExactlyTwoColours();
    void controlsLieOnThePalette_data();
    void controlsLieOnThePalette();
};

namespace {

// The colour that counts as shape, both in the text pictures and in the committed background.
// derive() gets it as an argument, so a background in another cream needs this constant changed as
// well.
const QRgb kCream = qRgb(245, 242, 204);

// Edges as they are stored, with right and bottom exclusive: {2, 0, 8, 2} is the QRect(2, 0, 6,
// 2). QRect::right() and bottom() are inclusive, so they give 7 and 1 for the same rectangle.
struct Box {
    qint32 left, top, right, bottom;
};

void put32(QByteArray &out, qint32 value)
{
    char bytes[4];
    // Fixes the byte order, so the fixtures come out the same on a big-endian host.
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Stored data written field by field, independently of StoredShape::serialise.
QByteArray stored(Box bounds, const QList<Box> &rects)
{
    QByteArray out;
    // The length does not count its own four bytes: two rectangles give 32 + 2 * 16 = 64 in an
    // array of 68 bytes.
    put32(out, qint32(32 + 16 * rects.size()));
    // The header size takes in this field, the three after it and the bounds: 4 * 4 + 16 = 32.
    put32(out, 32);
    put32(out, 1);
    put32(out, qint32(rects.size()));
    put32(out, qint32(16 * rects.size()));
    // The bounds have the same four-field layout as a rectangle, so one loop writes both. They
    // begin at offset 20, rectangle 0 at 36 and rectangle 1 at 52; the offsets in damaged_data()
    // rest on this.
    for (const Box &b : QList<Box>{bounds} + rects) {
        put32(out, b.left);
        put32(out, b.top);
        put32(out, b.right);
        put32(out, b.bottom);
    }
    return out;
}

// The small valid shape the damage cases start from: a band of two rows over a
// wider row.
QByteArray twoRects()
{
    // The bounds fit tightly and the two rectangles differ in left, right, top and bottom, so
    // damage to a single edge shows up in the message with recognisable numbers.
    return stored({0, 0, 10, 4}, {{2, 0, 8, 2}, {0, 2, 10, 4}});
}

// Overwrites four bytes at an offset counted from the start of the array, length field included.
// The array is taken by value and data() detaches it, so the caller's copy stays intact and calls
// can be nested to change two fields. The offset must leave room for four bytes.
QByteArray patched(QByteArray data, int offset, qint32 value)
{
    qToLittleEndian(value, data.data() + offset);
    return data;
}

QByteArray readFile(const QString &name)
{
    QFile file(QStringLiteral(RESOURCES_DIR "/") + name);
    // QVERIFY leaves a function with a plain return, which does not fit one that returns a value,
    // so a missing resource ends the whole test program here.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

QImage background()
{
    QImage image(QStringLiteral(RESOURCES_DIR "/palettebackground.bmp"));
    if (image.isNull())
        qFatal("cannot read the palette background");
    return image;
}

// The shape's spans on one row, "left-right" with the right end exclusive,
// touching spans merged: the rows as a reader of the picture would list them.
QString rowSpans(const QList<QRect> &rects, int row)
{
    QList<QPair<int, int>> spans;
    for (const QRect &r : rects) {
        // bottom() is inclusive, hence <= on both sides; a rectangle two rows high contributes to
        // both of its rows.
        if (r.top() <= row && row <= r.bottom())
            spans.append({r.left(), r.right() + 1});
    }
    std::sort(spans.begin(), spans.end());
    QStringList parts;
    for (qsizetype i = 0; i < spans.size(); ++i) {
        int end = spans[i].second;
        const int start = spans[i].first;
        // Sorting has put the spans in order of their left ends, so comparing with the next one is
        // enough. With 2-5 and 5-8 the start 5 is <= the end 5 and the result is 2-8; std::max
        // keeps the larger end when one span lies inside another.
        while (i + 1 < spans.size() && spans[i + 1].first <= end)
            end = std::max(end, spans[++i].second);
        parts << QStringLiteral("%1-%2").arg(start).arg(end);
    }
    return parts.join(QLatin1Char(' '));
}

// Fixture pictures as text: '#' cream, '.' white, '~' a colour one step off cream,
// 'o' cream that is fully transparent.
QImage fromArt(const QStringList &rows)
{
    // The first row sets the width, so the list must not be empty and no row may be shorter than
    // the first. The format is not premultiplied: it keeps the colour of an 'o' pixel although its
    // alpha is 0.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            switch (rows[y][x].toLatin1()) {
            case '#': image.setPixel(x, y, kCream); break;
            case '.': image.setPixel(x, y, qRgb(255, 255, 255)); break;
            case '~': image.setPixel(x, y, qRgb(245, 242, 205)); break;
            // The mask clears the alpha byte and leaves red, green and blue as they are.
            case 'o': image.setPixel(x, y, kCream & RGB_MASK); break;
            default: qFatal("no colour for '%c'", rows[y][x].toLatin1());
            }
        }
    }
    return image;
}

} // namespace

void TestStoredShape::parse_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QRect>("bounds");

    // Four zero bytes are valid data meaning that there is no shape, unlike the empty array in
    // damaged_data(), which is an error.
    QTest::newRow("length 0: no shape") << QByteArray(4, '\0') << QList<QRect>() << QRect();
    QTest::newRow("one rectangle") << stored({0, 0, 5, 3}, {{0, 0, 5, 3}})
                                   << QList<QRect>{QRect(0, 0, 5, 3)} << QRect(0, 0, 5, 3);
    QTest::newRow("band over a wider row")
        << twoRects() << QList<QRect>{QRect(2, 0, 6, 2), QRect(0, 2, 10, 2)} << QRect(0, 0, 10, 4);
    QTest::newRow("negative coordinates")
        << stored({-20, -10, 0, 0}, {{-20, -10, -15, -9}, {-3, -2, 0, 0}})
        << QList<QRect>{QRect(-20, -10, 5, 1), QRect(-3, -2, 3, 2)} << QRect(-20, -10, 20, 10);
    // parse() must keep the rectangles in stored order, overlap included, and hand back the stored
    // bounds. Bounds worked out from these rectangles would be (0, 0, 9, 9), not (0, 0, 100, 100).
    QTest::newRow("overlapping, out of order, loose bounds")
        << stored({0, 0, 100, 100}, {{5, 5, 9, 9}, {0, 0, 6, 6}})
        << QList<QRect>{QRect(5, 5, 4, 4), QRect(0, 0, 6, 6)} << QRect(0, 0, 100, 100);
}

void TestStoredShape::parse()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<QRect>, rects);
    QFETCH(QRect, bounds);

    const StoredShape shape = StoredShape::parse(data);
    QCOMPARE(shape.isPresent(), !rects.isEmpty());
    QCOMPARE(shape.rects(), rects);
    QCOMPARE(shape.bounds(), bounds);
    // The region is compared as a set of points, so overlapping rectangles count once and their
    // order plays no part.
    QRegion expected;
    for (const QRect &r : rects)
        expected += r;
    QCOMPARE(shape.region(), expected);
}

void TestStoredShape::damaged_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("fault");

    const QByteArray good = twoRects();
    // What the length field holds in the intact data, 64, since it leaves itself out. The length
    // rows move it by 16, one rectangle's worth, so the size stays plausible and the comparison
    // with the real byte count has to catch it.
    const qint32 n = qint32(good.size() - 4);
    QTest::newRow("empty") << QByteArray() << "0 Bytes reichen nicht";
    QTest::newRow("three bytes") << QByteArray(3, '\0') << "3 Bytes reichen nicht";
    QTest::newRow("a byte too many") << good + '\0' << "Länge 64 angegeben, 65 Bytes";
    QTest::newRow("length too large") << patched(good, 0, n + 16) << "Länge 80 angegeben, 64 Bytes";
    QTest::newRow("length too small") << patched(good, 0, n - 16) << "Länge 48 angegeben, 64 Bytes";
    QTest::newRow("length 0 with data") << patched(good, 0, 0) << "Länge 0 angegeben";
    // Twenty bytes leave 16 after the length field. The length is set to 16 to agree with that, so
    // the data passes the length check and fails for its short header.
    QTest::newRow("header cut short") << patched(good.left(20), 0, 16) << "Kopf unvollständig (16 von 32";
    QTest::newRow("header size 31") << patched(good, 4, 31) << "Kopfgröße 31 statt 32";
    QTest::newRow("header size 0") << patched(good, 4, 0) << "Kopfgröße 0 statt 32";
    QTest::newRow("kind 0") << patched(good, 8, 0) << "Datenart 0 statt 1";
    QTest::newRow("kind 2") << patched(good, 8, 2) << "Datenart 2 statt 1";
    QTest::newRow("count not matching bytes") << patched(good, 12, 3) << "3 Rechtecke, aber 32 Bytes";
    // 0x10000002 * 16 wraps to 32 in 32-bit arithmetic and would pass as two rectangles.
    QTest::newRow("count wrapping around 32 bits")
        << patched(good, 12, 0x10000002) << "268435458 Rechtecke, aber 32 Bytes";
    // Count and byte size agree here, 3 * 16 = 48, so comparing the two fields finds nothing; the
    // 32 bytes really left after the header give the fault away. The next row is the same case
    // with too small a count.
    QTest::newRow("count beyond the data")
        << patched(patched(good, 12, 3), 16, 48) << "3 Rechtecke angegeben, die Daten fassen 2";
    QTest::newRow("count short of the data")
        << patched(patched(good, 12, 1), 16, 16) << "1 Rechtecke angegeben, die Daten fassen 2";
    QTest::newRow("no rectangles") << stored({0, 0, 10, 4}, {}) << "keine Rechtecke";
    QTest::newRow("empty bounds") << patched(good, 28, 0) << "Begrenzungsrechteck (0, 0, 0, 4)";
    QTest::newRow("inverted bounds") << patched(good, 32, -1) << "Begrenzungsrechteck (0, 0, 10, -1)";
    // The width from INT_MIN to INT_MAX is 4294967295, which does not fit in a 32-bit int; a plain
    // subtraction there would overflow.
    QTest::newRow("bounds wider than any window")
        << patched(patched(good, 20, INT_MIN), 28, INT_MAX) << "ungültiges Begrenzungsrechteck";
    QTest::newRow("empty rectangle") << patched(good, 60, 0) << "Rechteck 1 (0, 2, 0, 4) ist leer";
    QTest::newRow("inverted rectangle") << patched(good, 48, -1) << "Rechteck 0 (2, 0, 8, -1) ist leer";
    QTest::newRow("rectangle left of the bounds")
        << patched(good, 52, -1) << "Rechteck 1 (-1, 2, 10, 4) liegt außerhalb";
    // The right edge is exclusive and the bounds end at 10, so 10 is the last value allowed and 11
    // the first one outside. The row for the bottom edge does the same with 4 and 5.
    QTest::newRow("rectangle right of the bounds")
        << patched(good, 60, 11) << "Rechteck 1 (0, 2, 11, 4) liegt außerhalb";
    QTest::newRow("rectangle above the bounds")
        << patched(good, 40, -1) << "Rechteck 0 (2, -1, 8, 2) liegt außerhalb";
    QTest::newRow("rectangle below the bounds")
        << patched(good, 64, 5) << "Rechteck 1 (0, 2, 10, 5) liegt außerhalb";
}

void TestStoredShape::damaged()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, fault);

    // Catches InvalidPictureError alone, as the type is part of what is tested. The message must
    // carry the common prefix and also the row's fragment, so data rejected for some other reason
    // fails the test; rewording a message means changing the table too.
    try {
        StoredShape::parse(data);
        QFAIL("damaged data was accepted");
    } catch (const InvalidPictureError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Fensterform beschädigt: ")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
    }
}

void TestStoredShape::everyTruncationIsRejected()
{
    const QByteArray good = twoRects();
    // Sizes 0 to 3 cannot hold the length field; from 4 to 67 the field says 64 while fewer bytes
    // follow.
    for (qsizetype size = 0; size < good.size(); ++size) {
        // A copy of exactly `size` bytes, so reading past it is reading past the data.
        const QByteArray cut(good.constData(), size);
        QVERIFY_THROWS_EXCEPTION(InvalidPictureError, StoredShape::parse(cut));
    }
}

void TestStoredShape::serialiseWritesTheStoredLayout()
{
    QCOMPARE(StoredShape().serialise(), QByteArray(4, '\0'));
    // Compares bytes, not shapes: parse() and serialise() could share a mistake in the layout and
    // still agree with each other, but not with the bytes from stored().
    for (const QByteArray &data : {twoRects(), stored({-20, -10, 0, 0}, {{-20, -10, -15, -9}, {-3, -2, 0, 0}})})
        QCOMPARE(StoredShape::parse(data).serialise(), data);
}

void TestStoredShape::derive_data()
{
    QTest::addColumn<QStringList>("art");
    QTest::addColumn<QList<QRect>>("rects");

    // derive() drops the leftmost pixel of each run of cream: columns 1 to 4 become 2 to 4. A run
    // of one pixel therefore vanishes.
    QTest::newRow("first pixel of a run left out")
        << QStringList{".####."} << QList<QRect>{QRect(2, 0, 3, 1)};
    QTest::newRow("runs at both edges")
        << QStringList{"##..##"} << QList<QRect>{QRect(1, 0, 1, 1), QRect(5, 0, 1, 1)};
    QTest::newRow("single pixels drop out")
        << QStringList{"#.##.#"} << QList<QRect>{QRect(3, 0, 1, 1)};
    QTest::newRow("a colour one step off breaks the run")
        << QStringList{"###~###"} << QList<QRect>{QRect(1, 0, 2, 1), QRect(5, 0, 2, 1)};
    QTest::newRow("alpha plays no part") << QStringList{"#oo#"} << QList<QRect>{QRect(1, 0, 3, 1)};
    QTest::newRow("two equal rows join") << QStringList{".###", ".###"} << QList<QRect>{QRect(2, 0, 2, 2)};
    // Equal neighbouring rows join two at a time and no further, so three equal rows make a
    // rectangle of height 2 and one of height 1.
    QTest::newRow("three equal rows: a pair, then one")
        << QStringList{"###", "###", "###"} << QList<QRect>{QRect(1, 0, 2, 2), QRect(1, 2, 2, 1)};
    QTest::newRow("four equal rows: two pairs")
        << QStringList{"###", "###", "###", "###"} << QList<QRect>{QRect(1, 0, 2, 2), QRect(1, 2, 2, 2)};
    // Pairing goes by equal runs, not by even row numbers: row 0 differs, and rows 1 and 2 make
    // the pair.
    QTest::newRow("a pair may start on any row")
        << QStringList{"##.", "###", "###"} << QList<QRect>{QRect(1, 0, 1, 1), QRect(1, 1, 2, 2)};
    QTest::newRow("pairs then a lone row then a pair")
        << QStringList{"###", "###", "###", ".##", ".##"}
        << QList<QRect>{QRect(1, 0, 2, 2), QRect(1, 2, 2, 1), QRect(2, 3, 1, 2)};
    QTest::newRow("all runs of a band join")
        << QStringList{"##.###", "##.###"} << QList<QRect>{QRect(1, 0, 1, 2), QRect(4, 0, 2, 2)};
    QTest::newRow("different runs stay apart")
        << QStringList{"#.###", "###.#"} << QList<QRect>{QRect(3, 0, 2, 1), QRect(1, 1, 2, 1)};
    // The middle row has cream but its single pixel drops out. It still separates the rows around
    // it, which must not join across the gap.
    QTest::newRow("rows with no shape between equal rows")
        << QStringList{"###", "#..", "###"} << QList<QRect>{QRect(1, 0, 2, 1), QRect(1, 2, 2, 1)};
}

void TestStoredShape::derive()
{
    QFETCH(QStringList, art);
    QFETCH(QList<QRect>, rects);

    const StoredShape shape = StoredShape::derive(fromArt(art), kCream);
    QCOMPARE(shape.rects(), rects);
    // Starts as a null rectangle, which |= ignores, so the result is the tightest box around the
    // expected rectangles.
    QRect bounds;
    for (const QRect &r : rects)
        bounds |= r;
    QCOMPARE(shape.bounds(), bounds);
    // What is derived reads back as the same shape.
    const StoredShape reread = StoredShape::parse(shape.serialise());
    QCOMPARE(reread.rects(), rects);
    QCOMPARE(reread.bounds(), bounds);
}

void TestStoredShape::deriveWithoutShapePixelsFails()
{
    // The first picture does contain cream, but in runs of one pixel, which leave nothing behind;
    // the second has no pixel of the exact colour. Both must throw instead of giving a shape with
    // no rectangles.
    QVERIFY_THROWS_EXCEPTION(InvalidPictureError, StoredShape::derive(fromArt({"#.#", ".#.", "..."}), kCream));
    QVERIFY_THROWS_EXCEPTION(InvalidPictureError, StoredShape::derive(fromArt({"~~~"}), kCream));
}

void TestStoredShape::committedShapeIsDerivedFromTheBackground()
{
    const QByteArray committed = readFile(QStringLiteral("paletteshape.bin"));
    // Compares byte for byte, so a change to the background, to kCream or to the rules of derive()
    // fails here until paletteshape.bin is written anew to match.
    QCOMPARE(StoredShape::derive(background(), kCream).serialise(), committed);
}

void TestStoredShape::committedShapeSizes()
{
    const QByteArray data = readFile(QStringLiteral("paletteshape.bin"));
    const StoredShape shape = StoredShape::parse(data);
    QVERIFY(shape.isPresent());
    // The two-point constructor takes inclusive corners, so this is 273 wide and 191 high.
    QCOMPARE(shape.bounds(), QRect(QPoint(1, 0), QPoint(273, 190)));

    qint64 runs = 0, pixels = 0;
    for (const QRect &r : shape.rects()) {
        QVERIFY2(r.height() <= 2, "bands are one or two rows high");
        // A rectangle two rows high stands for two runs, one in each row, so adding up heights
        // counts runs.
        runs += r.height();
        pixels += qint64(r.width()) * r.height();
    }
    QCOMPARE(runs, 230);
    QCOMPARE(pixels, 39242);

    // Sorted by top, then left; the rectangles of a band share top and bottom.
    for (qsizetype i = 1; i < shape.rects().size(); ++i) {
        const QRect a = shape.rects()[i - 1], b = shape.rects()[i];
        // right() is inclusive, so a.right() < b.left() rules out overlap within a band. The next
        // check does the same between bands: one must end above the row where the following one
        // begins.
        QVERIFY(a.top() < b.top() || (a.top() == b.top() && a.bottom() == b.bottom() && a.right() < b.left()));
        QVERIFY(a.top() == b.top() || a.bottom() < b.top());
    }
}

void TestStoredShape::tellingRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("spans");

    // Spans are those of the shape, already without the first pixel of each run: 132-148 covers
    // columns 132 to 147, and the cream in the picture begins at 131.
    QTest::newRow("top") << 0 << "132-148";
    QTest::newRow("top of the thumb hole") << 72 << "6-164 179-273";
    QTest::newRow("thumb hole and notch") << 79 << "4-150 193-231 239-267";
    QTest::newRow("notch open to the edge") << 90 << "2-148 198-222";
    QTest::newRow("below the thumb hole") << 106 << "1-225";
    QTest::newRow("bottom") << 190 << "112-145";
    QTest::newRow("white row under the palette") << 191 << "";
}

void TestStoredShape::tellingRows()
{
    QFETCH(int, row);
    QFETCH(QString, spans);

    const StoredShape shape = StoredShape::parse(readFile(QStringLiteral("paletteshape.bin")));
    QCOMPARE(rowSpans(shape.rects(), row), spans);
}

void TestStoredShape::backgroundHasExactlyTwoColours()
{
    const QByteArray file = readFile(QStringLiteral("palettebackground.bmp"));
    QVERIFY(file.startsWith("BM"));
    // Offset 28 of a BMP file with the usual info header holds the bits per pixel. It is read from
    // the raw bytes because QImage may convert the picture to another format while loading.
    QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 28), quint16(24));

    const QImage image = background();
    QCOMPARE(image.size(), QSize(275, 192));
    int cream = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // pixel() returns opaque colours with alpha 255; the mask takes it off both sides, so
            // colour alone decides.
            const QRgb pixel = image.pixel(x, y) & RGB_MASK;
            QVERIFY2(pixel == (kCream & RGB_MASK) || pixel == (qRgb(255, 255, 255) & RGB_MASK),
                     qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(pixel, 6, 16)));
            cream += pixel == (kCream & RGB_MASK);
        }
    }
    // Shape pixels plus the one left-out pixel of each run.
    QCOMPARE(cream, 39242 + 230);
}

void TestStoredShape::controlsLieOnThePalette_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("ellipse");

    // These rectangles are written out here, so moving a control in the program means changing its
    // row as well.
    QTest::newRow("swatch1") << QRect(136, 8, 57, 49) << true;
    QTest::newRow("swatch2") << QRect(16, 104, 65, 49) << true;
    QTest::newRow("swatch3") << QRect(72, 16, 57, 49) << true;
    QTest::newRow("swatch4") << QRect(16, 48, 57, 49) << true;
    QTest::newRow("swatch5") << QRect(144, 128, 57, 49) << true;
    QTest::newRow("swatch6") << QRect(80, 128, 57, 49) << true;
    QTest::newRow("swatch7") << QRect(200, 112, 57, 49) << true;
    QTest::newRow("swatch8") << QRect(200, 32, 57, 41) << true;
    QTest::newRow("colour-set button") << QRect(96, 80, 39, 28) << false;
}

void TestStoredShape::controlsLieOnThePalette()
{
    QFETCH(QRect, rect);
    QFETCH(bool, ellipse);

    // A swatch is the ellipse filling its rectangle; a pixel belongs to it when its
    // centre lies inside. Pixels outside the window's shape would be cut away.
    const QRegion shape = StoredShape::parse(readFile(QStringLiteral("paletteshape.bin"))).region();
    // QRectF is needed for the half pixel: for swatch1 the centre is (164.5, 32.5), while
    // QRect::center() would round to (164, 32) and shift the ellipse.
    const QPointF centre = QRectF(rect).center();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // Scales the distance from the centre so that the ellipse's edge lies at 1. For the
            // corner pixel (136, 8) of swatch1, dx is -28 / 28.5 and dy is -24 / 24.5; the squares
            // add up to about 1.92, so the pixel is skipped. The button has no such exemption and
            // must lie on the palette with its corners too.
            const double dx = (x + 0.5 - centre.x()) / (rect.width() / 2.0);
            const double dy = (y + 0.5 - centre.y()) / (rect.height() / 2.0);
            if (ellipse && dx * dx + dy * dy > 1)
                continue;
            QVERIFY2(shape.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1,%2 is off the palette").arg(x).arg(y)));
        }
    }
}

// The guiless main creates a QCoreApplication, which is enough for QImage and QRegion, so the test
// needs no display.
QTEST_GUILESS_MAIN(TestStoredShape)
#include "tst_storedshape.moc"
