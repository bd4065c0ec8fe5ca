// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bmpbuilder.h"

#include "core/bitmapdecoder.h"
#include "core/programerror.h"

#include <QtTest>

namespace {

// qRgb sets the alpha byte to 0xFF, so these values compare equal to what QImage::pixel() returns
// for an opaque Format_RGB32 image.
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Odd = qRgb(0x12, 0x34, 0x56); // tells the channels apart

using Bytes = QList<int>;

QByteArray bytes(const Bytes &values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// A 16-entry table whose colours differ in every channel.
QList<QRgb> sixteenColors()
{
    QList<QRgb> colors;
    // Entry 3, for example, is (48, 207, 3). i * 16 ends at 240, so no channel leaves the range 0
    // to 255.
    for (int i = 0; i < 16; ++i)
        colors << qRgb(i * 16, 255 - i * 16, i);
    return colors;
}

// 3 x 2, 4 bits per pixel, full table: every part of the file is needed.
BmpBuilder fourBit()
{
    BmpBuilder b;
    b.width = 3;
    b.height = 2;
    b.bitCount = 4;
    b.colors = sixteenColors();
    // Rows are stored bottom first. Bytes 12 3F hold the indexes 1, 2, 3 of the bottom row and F0
    // 7A hold 15, 0, 7 of the top one. The last nibbles, F and A, lie past the width of 3 and must
    // not show up.
    b.pixels = BmpBuilder::row(bytes({0x12, 0x3F})) + BmpBuilder::row(bytes({0xF0, 0x7A}));
    return b;
}

// 4 x 3 RLE8: runs, an absolute run with its pad byte, end of line, delta, end of bitmap.
BmpBuilder rle8()
{
    BmpBuilder b;
    b.width = 4;
    b.height = 3;
    b.bitCount = 8;
    b.compression = BmpBuilder::Rle8;
    b.colorsUsed = 4;
    b.colors = {White, Red, Green, Blue};
    // Pixels the stream skips take index 0, which is white here. From the top the rows become
    // white white green green, green blue red blue, red red red white. The absolute run has three
    // index bytes, and its pad byte keeps the next command on an even offset.
    b.pixels = bytes({0x03, 0x01, 0x00, 0x00,                   // bottom row: 3 x red, end of line
                      0x00, 0x03, 0x02, 0x03, 0x01, 0x00,       // absolute G B R + pad
                      0x01, 0x03, 0x00, 0x00,                   // blue, end of line
                      0x00, 0x02, 0x02, 0x00, 0x02, 0x02,       // delta 2 right, 2 x green
                      0x00, 0x01});                             // end of bitmap
    return b;
}

// 5 x 2 RLE4: nibble runs and an odd absolute run with its pad byte.
BmpBuilder rle4()
{
    BmpBuilder b;
    b.width = 5;
    b.height = 2;
    b.bitCount = 4;
    b.compression = BmpBuilder::Rle4;
    b.colors = sixteenColors();
    // A run of 5 with the byte 12 alternates the two nibbles, high one first. Five absolute pixels
    // need three bytes, 34 56 70, whose last nibble is unused, and the pad byte makes it four.
    b.pixels = bytes({0x05, 0x12, 0x00, 0x00,                   // 1 2 1 2 1, end of line
                      0x00, 0x05, 0x34, 0x56, 0x70, 0x00,       // absolute 3 4 5 6 7 + pad
                      0x00, 0x01});
    return b;
}

// The first two pixels are full red and full green. The third, 0x0821, has the value 1 in each
// channel: 1 of 31 scales to 8 for red and blue, 1 of 63 to 4 for green. With a header of 40 bytes
// the masks follow the header; the longer V2 to V5 headers contain them.
BmpBuilder bitfields565(quint32 headerSize)
{
    BmpBuilder b;
    b.headerSize = headerSize;
    b.width = 3;
    b.height = 1;
    b.bitCount = 16;
    b.compression = BmpBuilder::Bitfields;
    b.masks = std::array<quint32, 3>{0xF800, 0x07E0, 0x001F};
    b.pixels = BmpBuilder::row(BmpBuilder::le16(0xF800) + BmpBuilder::le16(0x07E0) + BmpBuilder::le16(0x0821));
    return b;
}

// 2 x 2, 24 bits, top-down, with unused bytes before the pixels.
BmpBuilder topDownWithGap()
{
    BmpBuilder b;
    b.width = 2;
    b.height = -2;
    // The gap puts the pixels 6 bytes further on, so a decoder that ignored the pixel offset in
    // the file header would read 0x77 bytes as colours.
    b.gap = QByteArray(6, char(0x77));
    b.pixels = BmpBuilder::row(bytes({0x56, 0x34, 0x12, 0, 0, 255}))
        + BmpBuilder::row(bytes({255, 0, 0, 0, 255, 0}));
    return b;
}

// 2 x 1 core file whose pixel offset leaves room for only 3 of the 16 colours.
BmpBuilder coreShortTable()
{
    BmpBuilder b;
    b.headerSize = 12;
    b.width = 2;
    b.height = 1;
    b.bitCount = 4;
    // A core header has no count of used colours, so the pixel offset has to limit the table:
    // three entries of 3 bytes lie before it. Reading all 16 would run into the pixels. The byte
    // 21 then selects entries 2 and 1, blue and green.
    b.colors = {Red, Green, Blue};
    b.pixels = BmpBuilder::row(bytes({0x21}));
    return b;
}

// 2 x 2, 1 bit, with the header size given; 4-byte table entries unless it is 12.
BmpBuilder oneBit(quint32 headerSize)
{
    BmpBuilder b;
    b.headerSize = headerSize;
    b.width = 2;
    b.height = 2;
    b.bitCount = 1;
    b.colors = {Odd, White};
    // 0x40 begins with the bits 0 1 and 0x80 with 1 0, so the picture is White, Odd in the top row
    // and Odd, White below.
    b.pixels = BmpBuilder::row(bytes({0x40})) + BmpBuilder::row(bytes({0x80}));
    return b;
}

// An 8-bit table of 300 entries: 0 to 255 differ, the ones after them are red.
QList<QRgb> threeHundredColors()
{
    QList<QRgb> colors;
    // An 8-bit index ends at 255, so no pixel can select a red entry. Red in the result would mean
    // that the entries after the 256th had overwritten earlier ones.
    for (int i = 0; i < 300; ++i)
        colors << (i < 256 ? qRgb(i, 255 - i, i / 2) : Red);
    return colors;
}

// A valid file with one field changed after building.
QByteArray patched(QByteArray file, int offset, const QByteArray &value)
{
    // The value replaces as many bytes as it has itself, so the file keeps its length and the
    // offsets of all other fields stay valid.
    file.replace(offset, value.size(), value);
    return file;
}

// ReadError stands for data that ended too early, Invalid for data that is there but cannot be
// accepted. Other collects what no input may cause: a foreign exception, a wrong pixel format or
// an image above the size limit.
enum class Outcome { Image, ReadError, Invalid, Other };

// Data must not be empty: that decodes to a null image, whose format is not RGB32, and would count
// as Other.
Outcome outcomeOf(const QByteArray &data)
{
    try {
        const QImage image = BitmapDecoder::decode(data);
        // The product is taken in 64 bits because in 32 bits a size such as 65536 x 65536 would
        // wrap to 0 and pass as small.
        if (image.format() != QImage::Format_RGB32
            || qint64(image.width()) * image.height() > BitmapDecoder::MaxPixels)
            return Outcome::Other;
        return Outcome::Image;
    } catch (const ReadError &) {
        return Outcome::ReadError;
    } catch (const InvalidPictureError &) {
        return Outcome::Invalid;
    } catch (...) {
        return Outcome::Other;
    }
}

} // namespace

// Qt Test calls the slot ending in _data first and then runs the slot of the same name once for
// each row it added. Most rows start from a BmpBuilder that makes a valid file and change one
// thing, so a failing row points to the rule concerned. The slots share no state except that
// damagedBytesNeverEscape reuses the files of everyCutIsReadError.
class TestBitmapDecoder : public QObject {
    Q_OBJECT

private slots:
    void decodesPixels_data();
    void decodesPixels();
    void emptyDataIsNullImage();
    void rejects_data();
    void rejects();
    void rleSizeBound_data();
    void rleSizeBound();
    void everyCutIsReadError_data();
    void everyCutIsReadError();
    void damagedBytesNeverEscape_data();
    void damagedBytesNeverEscape();
    void benchmarkPage();
};

void TestBitmapDecoder::decodesPixels_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QRgb>>("expected"); // top row first

    {
        // Bits past the width and the padding are set and must be ignored.
        BmpBuilder b;
        b.width = 10;
        b.height = 2;
        b.bitCount = 1;
        b.colors = {Red, Blue};
        // The bottom row ends with the top two bits of 7F, 0 1, so red and blue; the top row ends
        // with those of BF, 1 0, so blue and red.
        b.pixels = BmpBuilder::row(bytes({0x00, 0x7F})) + BmpBuilder::row(bytes({0xAA, 0xBF}));
        QTest::newRow("1 bit, bottom-up") << b.build() << 10
            << QList<QRgb>{Blue, Red, Blue, Red, Blue, Red, Blue, Red, Blue, Red,
                           Red, Red, Red, Red, Red, Red, Red, Red, Red, Blue};
    }
    {
        const QList<QRgb> c = sixteenColors();
        QTest::newRow("4 bit, odd width") << fourBit().build() << 3
            << QList<QRgb>{c[15], c[0], c[7], c[1], c[2], c[3]};
    }
    {
        BmpBuilder b;
        b.width = 4;
        b.bitCount = 8;
        b.colorsUsed = 3;
        b.colors = {Red, Green, Blue};
        // Index 200 has no entry in a table of 3. It must come out black instead of reading past
        // the table or failing the file.
        b.pixels = bytes({0, 1, 2, 200});
        QTest::newRow("8 bit, 3 colours used, index past them") << b.build() << 4
            << QList<QRgb>{Red, Green, Blue, Black};
    }
    {
        BmpBuilder b;
        b.width = 2;
        b.height = -2;
        b.bitCount = 8;
        b.colors = {Red, Green, Blue, White};
        b.colorsUsed = 4;
        b.pixels = BmpBuilder::row(bytes({0, 1})) + BmpBuilder::row(bytes({2, 3}));
        QTest::newRow("8 bit, top-down") << b.build() << 2 << QList<QRgb>{Red, Green, Blue, White};
    }
    {
        // 5-5-5; the top bit is not part of any channel. 16 of 31 scales to 132.
        BmpBuilder b;
        b.width = 3;
        b.bitCount = 16;
        // 0x0210 has 16 in the green bits 5 to 9 and 16 in the blue bits 0 to 4, with red 0.
        // 0x801F sets the unused top bit along with full blue.
        b.pixels = BmpBuilder::row(BmpBuilder::le16(0x7C00) + BmpBuilder::le16(0x0210) + BmpBuilder::le16(0x801F));
        QTest::newRow("16 bit 5-5-5") << b.build() << 3 << QList<QRgb>{Red, qRgb(0, 132, 132), Blue};
    }
    QTest::newRow("16 bit bitfields 5-6-5, masks after the header") << bitfields565(40).build() << 3
        << QList<QRgb>{Red, Green, qRgb(8, 4, 8)};
    QTest::newRow("16 bit bitfields 5-6-5, V2 header") << bitfields565(52).build() << 3
        << QList<QRgb>{Red, Green, qRgb(8, 4, 8)};
    QTest::newRow("16 bit bitfields 5-6-5, V3 header") << bitfields565(56).build() << 3
        << QList<QRgb>{Red, Green, qRgb(8, 4, 8)};
    QTest::newRow("16 bit bitfields 5-6-5, V4 header") << bitfields565(108).build() << 3
        << QList<QRgb>{Red, Green, qRgb(8, 4, 8)};
    {
        // Without BI_BITFIELDS the header's masks are not used: 5-5-5 as always.
        BmpBuilder b = bitfields565(52);
        // The same pixels read as 5-5-5 give other colours. 0xF800 loses its top bit and keeps 30
        // of 31 in red, which is 247. 0x07E0 becomes red 1 and full green, and 0x0821 becomes red
        // 2, green 1 and blue 1, which is (16, 8, 8).
        b.compression = BmpBuilder::Rgb;
        QTest::newRow("16 bit, V2 header, masks unused") << b.build() << 3
            << QList<QRgb>{qRgb(247, 0, 0), qRgb(8, 255, 0), qRgb(16, 8, 8)};
    }
    {
        BmpBuilder b;
        b.width = 3;
        b.height = 2;
        b.pixels = BmpBuilder::row(bytes({0x56, 0x34, 0x12, 255, 255, 255, 0, 0, 0}))
            + BmpBuilder::row(bytes({255, 0, 0, 0, 255, 0, 0, 0, 255}));
        QTest::newRow("24 bit, bottom-up, padded rows") << b.build() << 3
            << QList<QRgb>{Blue, Green, Red, Odd, White, Black};
        b.headerSize = 124;
        QTest::newRow("24 bit, V5 header") << b.build() << 3
            << QList<QRgb>{Blue, Green, Red, Odd, White, Black};
    }
    QTest::newRow("24 bit, top-down, gap before the pixels") << topDownWithGap().build() << 2
        << QList<QRgb>{Odd, Red, Blue, Green};
    {
        // The alpha byte is ignored: the result is opaque.
        BmpBuilder b;
        b.width = 2;
        b.bitCount = 32;
        b.pixels = bytes({0x56, 0x34, 0x12, 0x00, 0, 0, 255, 0x80});
        QTest::newRow("32 bit") << b.build() << 2 << QList<QRgb>{Odd, Red};
    }
    {
        BmpBuilder b;
        b.width = 2;
        b.bitCount = 32;
        b.compression = BmpBuilder::Bitfields;
        b.masks = std::array<quint32, 3>{0x000000FF, 0x0000FF00, 0x00FF0000};
        // Read as a little-endian number the first pixel is 0xFF563412, so the red mask picks
        // 0x12, the low byte. With the usual blue-first order the two pixels would have red and
        // blue swapped.
        b.pixels = bytes({0x12, 0x34, 0x56, 0xFF, 0, 0, 255, 0});
        QTest::newRow("32 bit bitfields, red in the low byte") << b.build() << 2 << QList<QRgb>{Odd, Blue};
    }
    {
        BmpBuilder b;
        b.headerSize = 12;
        b.width = 2;
        b.height = 2;
        b.bitCount = 1;
        b.colors = {Odd, White};
        b.pixels = BmpBuilder::row(bytes({0x40})) + BmpBuilder::row(bytes({0x80}));
        QTest::newRow("core header, 1 bit") << b.build() << 2 << QList<QRgb>{White, Odd, Odd, White};
    }
    // The 16-byte header ends after the bit count, so it has no compression or colour count to
    // read. Those fields have to act as if they were 0, which means uncompressed pixels and a full
    // table.
    for (quint32 size : {16, 24, 36, 44, 64})
        QTest::newRow(qPrintable(QStringLiteral("OS/2 2.x header, %1 bytes").arg(size)))
            << oneBit(size).build() << 2 << QList<QRgb>{White, Odd, Odd, White};
    {
        BmpBuilder b = rle8();
        b.headerSize = 64;
        QTest::newRow("OS/2 2.x header, RLE8") << b.build() << 4
            << QList<QRgb>{White, White, Green, Green, Green, Blue, Red, Blue, Red, Red, Red, White};
    }
    QTest::newRow("core header, table cut short by the pixel offset") << coreShortTable().build() << 2
        << QList<QRgb>{Blue, Green};
    {
        BmpBuilder b;
        b.headerSize = 12;
        b.width = 1;
        b.height = 2;
        b.pixels = BmpBuilder::row(bytes({0x56, 0x34, 0x12})) + BmpBuilder::row(bytes({0, 0, 255}));
        QTest::newRow("core header, 24 bit") << b.build() << 1 << QList<QRgb>{Red, Odd};
    }
    {
        BmpBuilder b;
        b.width = 2;
        b.bitCount = 8;
        b.colorsUsed = 2;
        b.colors = {Red, Green};
        b.pixels = bytes({1, 0, 0, 0});
        // With no offset given, the pixels must be looked for right after the two table entries.
        // Taking 0 literally would read the file header as pixels.
        b.offBits = 0;
        QTest::newRow("pixel offset 0: pixels follow the colours") << b.build() << 2 << QList<QRgb>{Green, Red};
    }
    {
        const QList<QRgb> c = threeHundredColors();
        BmpBuilder b;
        b.width = 3;
        b.bitCount = 8;
        b.colorsUsed = 300;
        b.colors = c;
        // 300 cut to one byte is 44, so index 44 would be the first to fall outside a table whose
        // length had been shortened that way.
        b.pixels = BmpBuilder::row(bytes({255, 0, 44}));
        QTest::newRow("8 bit, 300 colours used") << b.build() << 3 << QList<QRgb>{c[255], c[0], c[44]};
        // All 300 entries have to be skipped although 256 of them can be used. Stopping after 256
        // would read table entries as pixels.
        b.offBits = 0;
        QTest::newRow("8 bit, 300 colours used, pixel offset 0: pixels follow all of them") << b.build() << 3
            << QList<QRgb>{c[255], c[0], c[44]};
    }
    {
        const QList<QRgb> c = sixteenColors();
        BmpBuilder b = fourBit();
        // One entry more than 4 bits can address is tolerated, and the picture stays that of
        // fourBit().
        b.colorsUsed = 17;
        b.colors << Black;
        QTest::newRow("4 bit, 17 colours used") << b.build() << 3 << QList<QRgb>{c[15], c[0], c[7], c[1], c[2], c[3]};
    }
    QTest::newRow("RLE8") << rle8().build() << 4
        << QList<QRgb>{White, White, Green, Green, Green, Blue, Red, Blue, Red, Red, Red, White};
    {
        BmpBuilder b = rle8();
        b.sizeImage = 0;
        QTest::newRow("RLE8, size 0: the rest of the file") << b.build() << 4
            << QList<QRgb>{White, White, Green, Green, Green, Blue, Red, Blue, Red, Red, Red, White};
    }
    {
        const QList<QRgb> c = sixteenColors();
        QTest::newRow("RLE4") << rle4().build() << 5
            << QList<QRgb>{c[3], c[4], c[5], c[6], c[7], c[1], c[2], c[1], c[2], c[1]};
    }
    {
        // The third pixel of the top row's run is dropped, not carried into another row.
        BmpBuilder b = rle8();
        b.width = 2;
        b.height = 2;
        // The first command ends the bottom row without painting it, so that row stays white.
        b.pixels = bytes({0x00, 0x00, 0x03, 0x01, 0x00, 0x01});
        QTest::newRow("RLE8, run past the row's end") << b.build() << 2 << QList<QRgb>{Red, Red, White, White};
        b.height = 1;
        // The end of line leaves the one row there is, so the two green pixels have no place to
        // go. They must be dropped, not written outside the image.
        b.pixels = bytes({0x01, 0x01, 0x00, 0x00, 0x02, 0x02, 0x00, 0x01});
        QTest::newRow("RLE8, run above the top row") << b.build() << 2 << QList<QRgb>{Red, White};
        b.height = 2;
        // The stream stops between two commands, which counts as a normal end. Stopping inside a
        // command is an error, as rejects_data() shows.
        b.pixels = bytes({0x02, 0x01, 0x00, 0x00, 0x02, 0x02});
        QTest::newRow("RLE8, no end-of-bitmap mark") << b.build() << 2 << QList<QRgb>{Green, Green, Red, Red};
    }
}

void TestBitmapDecoder::decodesPixels()
{
    QFETCH(QByteArray, file);
    QFETCH(int, width);
    QFETCH(QList<QRgb>, expected);

    const QImage image = BitmapDecoder::decode(file);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // The height follows from the number of expected pixels, so each list must hold whole rows.
    // Checking the size first keeps the pixel() calls below inside the image.
    QCOMPARE(image.size(), QSize(width, int(expected.size()) / width));
    for (int i = 0; i < expected.size(); ++i) {
        const int x = i % width;
        const int y = i / width;
        if (image.pixel(x, y) != expected[i])
            QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is #%3, expected #%4")
                                 .arg(x).arg(y)
                                 .arg(image.pixel(x, y), 8, 16, QLatin1Char('0'))
                                 .arg(expected[i], 8, 16, QLatin1Char('0'))));
    }
}

// Empty input is the one case that gives neither a picture nor an exception; a single byte is
// already a read error.
void TestBitmapDecoder::emptyDataIsNullImage()
{
    const QImage image = BitmapDecoder::decode(QByteArray());
    QVERIFY(image.isNull());
    QCOMPARE(image.size(), QSize(0, 0));
}

void TestBitmapDecoder::rejects_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("readError"); // else "Bitmap ist ungültig"

    const QByteArray four = fourBit().build(); // 14 + 40 + 64 + 8 bytes
    QTest::newRow("1 byte") << four.left(1) << true;
    QTest::newRow("inside the file header") << four.left(13) << true;
    // Too short and wrongly signed at once: the length has to be checked before the signature,
    // otherwise this would be an invalid bitmap.
    QTest::newRow("inside the file header, no signature") << QByteArray(13, 'x') << true;
    QTest::newRow("file header only") << four.left(14) << true;
    QTest::newRow("inside the header size") << four.left(16) << true;
    QTest::newRow("inside the info header") << four.left(40) << true;
    QTest::newRow("headers only") << four.left(54) << true;
    QTest::newRow("inside the colour table") << four.left(100) << true;
    QTest::newRow("colour table only") << four.left(118) << true;
    // The byte cut off is padding, since the last row is F0 7A and two fill bytes. Rows must be
    // complete including their padding.
    QTest::newRow("last pixel byte missing") << four.chopped(1) << true;
    QTest::newRow("inside the colour masks") << bitfields565(40).build().left(14 + 40 + 6) << true;
    QTest::newRow("inside a core header") << coreShortTable().build().left(14 + 8) << true;
    {
        BmpBuilder b = fourBit();
        // The file is 126 bytes long and the offset is 126, so no pixel byte is left to read.
        b.offBits = quint32(four.size());
        QTest::newRow("pixel offset at the end") << b.build() << true;
        // Held in a signed 32-bit number this offset would be -1, and adding the length of the
        // pixels to it could wrap around and look valid.
        b.offBits = 0xFFFFFFFF;
        QTest::newRow("pixel offset far past the end") << b.build() << true;
    }
    {
        BmpBuilder b = rle8();
        b.sizeImage = quint32(b.pixels.size() + 1);
        QTest::newRow("RLE size past the end") << b.build() << true;
    }
    {
        // 10000 x 10000 is exactly the limit: it passes the size check and then
        // fails on the missing pixels, before anything is allocated.
        BmpBuilder b;
        // At 1 bit a row takes 1250 bytes, padded to 1252, so the check must find that 12,520,000
        // bytes of pixels are needed.
        b.width = 10000;
        b.height = 10000;
        b.bitCount = 1;
        b.colors = {Black, White};
        QTest::newRow("largest size, no pixels") << b.build() << true;
    }

    QTest::newRow("signature BA") << patched(four, 0, "BA") << false;
    QTest::newRow("signature bm") << patched(four, 0, "bm") << false;
    QTest::newRow("header size 0") << patched(four, 14, BmpBuilder::le32(0)) << false;
    // These sizes lie between ones that are accepted: 14 between 12 and 16, 41 and 42 between 40
    // and 44, 68 between 64 and 108. A check for a range would let them through.
    for (quint32 headerSize : {14, 41, 42, 68})
        QTest::newRow(qPrintable(QStringLiteral("header size %1").arg(headerSize)))
            << patched(four, 14, BmpBuilder::le32(headerSize)) << false;
    // The info header starts at byte 14, so the width is at 18, the height at 22, the bit count at
    // 28 and the compression at 30. In a core header width and height take 2 bytes each, which
    // puts the bit count at 24.
    QTest::newRow("width 0") << patched(four, 18, BmpBuilder::le32(0)) << false;
    QTest::newRow("width -3") << patched(four, 18, BmpBuilder::le32(quint32(-3))) << false;
    QTest::newRow("height 0") << patched(four, 22, BmpBuilder::le32(0)) << false;
    QTest::newRow("core width 0") << patched(coreShortTable().build(), 18, BmpBuilder::le16(0)) << false;
    for (int bits : {0, 2, 7, 64})
        QTest::newRow(qPrintable(QStringLiteral("%1 bits").arg(bits)))
            << patched(four, 28, BmpBuilder::le16(quint16(bits))) << false;
    // Both depths are accepted with longer headers, so the check of the bit count depends on the
    // kind of header.
    for (int bits : {16, 32})
        QTest::newRow(qPrintable(QStringLiteral("core header, %1 bits").arg(bits)))
            << patched(coreShortTable().build(), 24, BmpBuilder::le16(quint16(bits))) << false;
    for (quint32 compression : {4u, 5u, 6u, 99u})
        QTest::newRow(qPrintable(QStringLiteral("compression %1").arg(compression)))
            << patched(four, 30, BmpBuilder::le32(compression)) << false;
    // Each compression goes with certain bit counts: RLE8 with 8, RLE4 with 4, bitfields with 16
    // or 32. Reading the pixels with a mismatched pair would give the wrong meaning to every byte.
    QTest::newRow("RLE8 with 4 bits") << patched(four, 30, BmpBuilder::le32(BmpBuilder::Rle8)) << false;
    QTest::newRow("RLE4 with 8 bits") << patched(rle8().build(), 30, BmpBuilder::le32(BmpBuilder::Rle4)) << false;
    QTest::newRow("bitfields with 4 bits") << patched(four, 30, BmpBuilder::le32(BmpBuilder::Bitfields)) << false;
    {
        BmpBuilder b = topDownWithGap();
        b.compression = BmpBuilder::Bitfields;
        b.masks = std::array<quint32, 3>{0xFF0000, 0xFF00, 0xFF};
        QTest::newRow("bitfields with 24 bits") << b.build() << false;
    }
    {
        BmpBuilder b = rle8();
        b.height = -3;
        QTest::newRow("RLE8 top-down") << b.build() << false;
    }
    {
        // Compressions 3 and 4 are Huffman 1D and RLE24 in an OS/2 2.x header.
        BmpBuilder b = oneBit(64);
        b.compression = 3;
        QTest::newRow("OS/2 2.x, Huffman 1D") << b.build() << false;
        // The same number, 3, means bitfields in the other headers, where this picture is
        // accepted. The meaning has to be chosen by header size before the bit count is looked at.
        b = bitfields565(64);
        QTest::newRow("OS/2 2.x, compression 3 with 16 bits") << b.build() << false;
        b = topDownWithGap();
        b.headerSize = 64;
        b.height = 2;
        b.compression = 4;
        QTest::newRow("OS/2 2.x, RLE24") << b.build() << false;
        // The height is unsigned there: no top-down rows, and this one is too large.
        b = oneBit(64);
        // Read as unsigned, -2 is 4,294,967,294 rows, far above the limit.
        b.height = -2;
        QTest::newRow("OS/2 2.x, height with the top bit set") << b.build() << false;
    }
    {
        BmpBuilder b = bitfields565(40);
        // 0xF00F consists of two separate runs, bits 0 to 3 and 12 to 15. A channel must be one
        // unbroken run of bits, as its value is found by one shift and one scaling.
        b.masks = std::array<quint32, 3>{0xF00F, 0x07E0, 0x001F};
        QTest::newRow("mask with a hole") << b.build() << false;
    }
    {
        BmpBuilder b = rle8();
        // Here the stream stops inside a command: the delta has one of its two bytes, the absolute
        // run below two of its four, and the last command lacks its second byte. The result is an
        // invalid bitmap, not a read error, because the fault lies in the commands.
        b.pixels = bytes({0x02, 0x01, 0x00, 0x02, 0x01});
        QTest::newRow("RLE delta cut off") << b.build() << false;
        b.pixels = bytes({0x00, 0x04, 0x01, 0x02});
        QTest::newRow("RLE absolute run cut off") << b.build() << false;
        b.pixels = bytes({0x02, 0x01, 0x00});
        QTest::newRow("RLE command cut in half") << b.build() << false;
    }
    {
        // Only an RLE stream could fill these from a few bytes, so only the size
        // check stands between them and an allocation of gigabytes.
        BmpBuilder b = rle8();
        b.pixels = bytes({0x00, 0x01});
        b.width = 10000;
        // 10000 x 10001 is 100,010,000 pixels, against a limit of 100,000,000.
        b.height = 10001;
        QTest::newRow("one row more than the largest size") << b.build() << false;
        b.width = 65536;
        b.height = 65536;
        QTest::newRow("size that wraps to 0 in 32 bits") << b.build() << false;
        b.width = 0x7FFFFFFF;
        b.height = qint32(0x7FFFFFFF);
        QTest::newRow("largest width and height") << b.build() << false;
        // An uncompressed picture is used because RLE with a negative height is rejected for that
        // alone. The height is -2147483648, whose positive value does not fit in 32 bits, so it
        // must be widened before the sign is removed.
        b = topDownWithGap();
        b.width = 0x7FFFFFFF;
        b.height = qint32(0x80000000);
        QTest::newRow("largest width, most negative height") << b.build() << false;
    }
}

void TestBitmapDecoder::rejects()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, readError);

    try {
        BitmapDecoder::decode(file);
        // QFAIL returns from the function and throws nothing, so the handlers below do not see it.
        // An exception of another type is not caught here either and fails the run.
        QFAIL("the data was decoded");
    } catch (const ReadError &e) {
        QVERIFY2(readError, "ReadError instead of InvalidPictureError");
        QCOMPARE(e.message(), QStringLiteral("Stream-Lesefehler"));
    } catch (const InvalidPictureError &e) {
        QVERIFY2(!readError, "InvalidPictureError instead of ReadError");
        QCOMPARE(e.message(), QStringLiteral("Bitmap ist ungültig"));
    }
}

void TestBitmapDecoder::rleSizeBound_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("stream");
    // 0 can mark rejection because a decoded pixel has 0xFF in its alpha byte and so is never 0.
    QTest::addColumn<QRgb>("corners"); // 0: rejected

    // All 2048 wide. 2048 x 2048 is allowed whatever the stream; a larger bitmap
    // needs a stream of a byte per 256 of its pixels: 16392 bytes for 2049 rows.
    const QByteArray endOfBitmap = bytes({0x00, 0x01});
    QTest::newRow("2048 rows, end-of-bitmap mark only") << 2048 << endOfBitmap << White;
    QTest::newRow("2049 rows, end-of-bitmap mark only") << 2049 << endOfBitmap << QRgb(0);
    // The zeros after the end mark are not needed for painting but count towards the length: 2 +
    // 16390 is exactly 16392. Nothing is painted, so the corners keep colour 0, white.
    QTest::newRow("2049 rows, stream of 16392 bytes") << 2049 << endOfBitmap + QByteArray(16390, '\0') << White;
    QTest::newRow("2049 rows, stream of 16390 bytes") << 2049 << endOfBitmap + QByteArray(16388, '\0') << QRgb(0);
    // Runs of at most 255 pixels, as encoders write them, pass easily.
    const QByteArray row = bytes({0xFF, 0x01}).repeated(8) + bytes({0x08, 0x01, 0x00, 0x00});
    QTest::newRow("2049 rows, every row painted by runs") << 2049 << row.repeated(2049) << Red;
}

// A few bytes of run-length stream cannot ask for a huge picture.
void TestBitmapDecoder::rleSizeBound()
{
    QFETCH(int, height);
    QFETCH(QByteArray, stream);
    QFETCH(QRgb, corners);

    BmpBuilder b = rle8();
    b.width = 2048;
    b.height = height;
    b.pixels = stream;
    const QByteArray file = b.build();
    if (corners == 0) {
        QVERIFY_THROWS_EXCEPTION(InvalidPictureError, BitmapDecoder::decode(file));
        return;
    }
    const QImage image = BitmapDecoder::decode(file);
    QCOMPARE(image.size(), QSize(2048, height));
    // The first and the last pixel together show that the picture is filled from end to end, not
    // just where the stream begins.
    QCOMPARE(image.pixel(0, 0), corners);
    QCOMPARE(image.pixel(2047, height - 1), corners);
}

// These files must not end in bytes the decoder can do without, or a cut there would still give an
// image. The same rows serve damagedBytesNeverEscape, so they should also stay small.
void TestBitmapDecoder::everyCutIsReadError_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("4 bit") << fourBit().build();
    QTest::newRow("24 bit top-down with gap") << topDownWithGap().build();
    QTest::newRow("16 bit bitfields") << bitfields565(40).build();
    QTest::newRow("16 bit bitfields V5") << bitfields565(124).build();
    // At 6 x 6 a large value in any one byte of the width or height exceeds the
    // size limit, so the damaged copies stay cheap to decode.
    BmpBuilder b = rle8();
    // With 0xFF in the third byte the width is 16,711,686, and 6 rows of that make 100,270,116
    // pixels, just over the limit. With the 3 rows of rle8() it would be about 50 million.
    b.width = b.height = 6;
    QTest::newRow("RLE8") << b.build();
    b = rle4();
    b.width = b.height = 6;
    QTest::newRow("RLE4") << b.build();
    QTest::newRow("core") << coreShortTable().build();
    QTest::newRow("OS/2 2.x 16-byte header") << oneBit(16).build();
    QTest::newRow("16 bit bitfields V3") << bitfields565(56).build();
}

// A valid file cut anywhere (but not to nothing) is a stream that ended early.
void TestBitmapDecoder::everyCutIsReadError()
{
    QFETCH(QByteArray, file);
    // The whole file has to decode first; if it were broken already, failing cuts would prove
    // nothing.
    QCOMPARE(outcomeOf(file), Outcome::Image);
    for (int length = 1; length < file.size(); ++length)
        QVERIFY2(outcomeOf(file.left(length)) == Outcome::ReadError, qPrintable(QString::number(length)));
}

void TestBitmapDecoder::damagedBytesNeverEscape_data()
{
    everyCutIsReadError_data();
}

// Whatever a damaged byte does, the result is an image within the size limit or
// one of the two failures, never a crash, a hang or another exception.
void TestBitmapDecoder::damagedBytesNeverEscape()
{
    QFETCH(QByteArray, file);
    for (int i = 0; i < file.size(); ++i) {
        // Three damages are tried per byte: all bits flipped, zero, and one more than before. The
        // last finds limits that are off by one. char is promoted to int here, so the sums may be
        // negative or exceed a byte; char() below cuts them back, and 0xFF + 1 becomes 0.
        for (int value : {file[i] ^ 0xFF, 0x00, file[i] + 1}) {
            // A fresh copy for every value keeps the damage to one byte at a time.
            QByteArray damaged = file;
            damaged[i] = char(value);
            QVERIFY2(outcomeOf(damaged) != Outcome::Other,
                     qPrintable(QStringLiteral("byte %1 set to %2").arg(i).arg(value & 0xFF)));
        }
    }
}

void TestBitmapDecoder::benchmarkPage()
{
    // A colouring page: 460 x 460, 24 bits.
    BmpBuilder b;
    b.width = 460;
    b.height = 460;
    // A row is 1380 bytes, already a multiple of 4, so row() has no padding to add and the pixels
    // take 634,800 bytes.
    b.pixels = QByteArray(BmpBuilder::row(QByteArray(460 * 3, char(0xFF))).repeated(460));
    const QByteArray file = b.build();
    QImage image;
    // The file is built beforehand so that only decoding is timed. The body may run many times,
    // and the last image is checked afterwards.
    QBENCHMARK {
        image = BitmapDecoder::decode(file);
    }
    QCOMPARE(image.size(), QSize(460, 460));
}

QTEST_GUILESS_MAIN(TestBitmapDecoder)
#include "tst_bitmapdecoder.moc"
