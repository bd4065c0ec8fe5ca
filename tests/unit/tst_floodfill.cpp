// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/floodfill.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

// Checks the flood fill on small pictures drawn as text, on a full page and on random pictures.
// fromArt() turns text into an image and toArt() turns the result back, so a failure can be read
// as a picture. Further tests cover the calls that must paint nothing, the part of the alpha byte
// and the image formats that are converted. The last test holds the result against a slow fill
// written out in the test itself.
class TestFloodFill : public QObject {
    Q_OBJECT

private slots:
    void fill_data();
    void fill();
    void nothingPaintedLeavesTheImageAsItWas_data();
    void nothingPaintedLeavesTheImageAsItWas();
    void alphaPlaysNoPart();
    void otherFormatsAreFilledAsRgb32();
    void fullPage();
    void matchesPixelByPixelReference();
};

namespace {

// Fixtures are drawn as text, one character per pixel.
QRgb colourOf(char c)
{
    switch (c) {
    case '.': return qRgb(255, 255, 255);
    case '#': return qRgb(0, 0, 0);
    case 'r': return qRgb(255, 0, 0);
    case 'b': return qRgb(0, 0, 255);
    case 'y': return qRgb(255, 255, 0);
    // qFatal() ends the program, so a mistyped character in a fixture cannot pass as some colour.
    default: qFatal("no colour for '%c'", c);
    }
}

// The width is that of the first row, and as many characters are read from each further row. The
// list must therefore hold at least one row, and no row may be shorter than the first.
QImage fromArt(const QStringList &rows)
{
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colourOf(rows[y][x].toLatin1()));
    }
    return image;
}

// The reverse of fromArt(). A pixel of none of the five colours becomes "?", which no fixture
// contains, so a stray colour makes the comparison fail.
QStringList toArt(const QImage &image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            char c = '?';
            for (const char candidate : {'.', '#', 'r', 'b', 'y'}) {
                if (pixel == colourOf(candidate))
                    c = candidate;
            }
            row += QChar(c);
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

void TestFloodFill::fill_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QStringList>("after");

    // Fill colour is red in every row.
    QTest::newRow("diagonal line does not leak")
        << QStringList{"...#....",
                       "..#.....",
                       ".#......",
                       "#......."}
        << QPoint(0, 0)
        << QStringList{"rrr#....",
                       "rr#.....",
                       "r#......",
                       "#......."};
    QTest::newRow("diagonal neighbours alone are not connected")
        << QStringList{".#.",
                       "#.#",
                       ".#."}
        << QPoint(1, 1)
        << QStringList{".#.",
                       "#r#",
                       ".#."};
    // Two things are tested at once. The ring keeps its white inside and the black island there,
    // and the single black pixels at (8, 2) and (8, 4) break the runs to the right of the ring, so
    // the fill has to go round them on both sides.
    QTest::newRow("area with holes and an island inside a hole")
        << QStringList{"..........",
                       ".######...",
                       ".#....#.#.",
                       ".#.##.#...",
                       ".#....#.#.",
                       ".######...",
                       ".........."}
        << QPoint(0, 0)
        << QStringList{"rrrrrrrrrr",
                       "r######rrr",
                       "r#....#r#r",
                       "r#.##.#rrr",
                       "r#....#r#r",
                       "r######rrr",
                       "rrrrrrrrrr"};
    QTest::newRow("inside of a ring only")
        << QStringList{"..........",
                       ".######...",
                       ".#....#...",
                       ".#.##.#...",
                       ".#....#...",
                       ".######...",
                       ".........."}
        << QPoint(2, 2)
        << QStringList{"..........",
                       ".######...",
                       ".#rrrr#...",
                       ".#r##r#...",
                       ".#rrrr#...",
                       ".######...",
                       ".........."};
    // From (4, 3) the way leads left, down column 3 to row 6, right, up column 7, left along row
    // 1, down column 1 and right along row 8. A fill that goes on in one vertical direction alone
    // would stop at a turn. The arm ending at (5, 4) is a dead end.
    QTest::newRow("spiral: runs turn back up and down")
        << QStringList{"#########",
                       "#.......#",
                       "#.#####.#",
                       "#.#...#.#",
                       "#.#.#.#.#",
                       "#.#.###.#",
                       "#.#.....#",
                       "#.#######",
                       "#........"}
        << QPoint(4, 3)
        << QStringList{"#########",
                       "#rrrrrrr#",
                       "#r#####r#",
                       "#r#rrr#r#",
                       "#r#r#r#r#",
                       "#r#r###r#",
                       "#r#rrrrr#",
                       "#r#######",
                       "#rrrrrrrr"};
    // The start lies on blue, so the two pixels at the top are the whole area. The blue pixels at
    // (1, 1) and (4, 1) touch it by a corner only and stay.
    QTest::newRow("only the start pixel's colour, not every other colour")
        << QStringList{"..bb..",
                       ".b..b.",
                       "..bb.."}
        << QPoint(2, 0)
        << QStringList{"..rr..",
                       ".b..b.",
                       "..bb.."};
    QTest::newRow("start at the bottom right corner")
        << QStringList{"...",
                       ".#.",
                       "..."}
        << QPoint(2, 2)
        << QStringList{"rrr",
                       "r#r",
                       "rrr"};
    QTest::newRow("one pixel") << QStringList{"."} << QPoint(0, 0) << QStringList{"r"};
}

void TestFloodFill::fill()
{
    QFETCH(QStringList, before);
    QFETCH(QPoint, start);

    QImage image = fromArt(before);
    // floodFill() returns true when it has painted, which is so in each of these rows: no fixture
    // contains red.
    QVERIFY(floodFill(image, start, colourOf('r')));
    // QTEST compares with the value of the data column "after", so that column needs no QFETCH.
    QTEST(toArt(image), "after");
}

void TestFloodFill::nothingPaintedLeavesTheImageAsItWas_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QRgb>("colour");

    const QRgb red = colourOf('r');
    QTest::newRow("same colour") << QImage::Format_RGB32 << QPoint(0, 0) << colourOf('.');
    // The colour matches the start pixel in red, green and blue and differs in alpha alone, which
    // does not count as a change.
    QTest::newRow("same colour, other alpha") << QImage::Format_RGB32 << QPoint(0, 0) << (colourOf('.') & 0x00FFFFFF);
    // The indexed rows show that a call which paints nothing does not convert the image to RGB32
    // either.
    QTest::newRow("same colour, indexed") << QImage::Format_Indexed8 << QPoint(0, 0) << colourOf('.');
    QTest::newRow("x negative") << QImage::Format_RGB32 << QPoint(-1, 0) << red;
    QTest::newRow("y negative") << QImage::Format_RGB32 << QPoint(0, -1) << red;
    QTest::newRow("x equals width") << QImage::Format_RGB32 << QPoint(4, 0) << red;
    QTest::newRow("y equals height") << QImage::Format_RGB32 << QPoint(0, 3) << red;
    QTest::newRow("outside, indexed") << QImage::Format_Indexed8 << QPoint(4, 3) << red;
}

void TestFloodFill::nothingPaintedLeavesTheImageAsItWas()
{
    QFETCH(QImage::Format, format);
    QFETCH(QPoint, start);
    QFETCH(QRgb, colour);

    // The fixture is 4 pixels wide and 3 high, so x = 4 and y = 3 are the first positions outside.
    QImage image = fromArt({"..#.", "..#.", "##.."}).convertToFormat(format);
    // copy() has pixel data of its own. With a plain assignment the two images would share it, and
    // a write that went past QImage's detaching would change both and stay unnoticed.
    const QImage original = image.copy();
    QVERIFY(!floodFill(image, start, colour));
    QCOMPARE(image.format(), format);
    QCOMPARE(image, original);
}

void TestFloodFill::alphaPlaysNoPart()
{
    // Pixels of RGB32 whose unused top byte differs still have the same colour.
    QImage image = fromArt({"....", ".##.", "...."});
    image.setPixel(3, 0, colourOf('.') & 0x00FFFFFF);
    image.setPixel(0, 2, colourOf('.') & 0x12FFFFFF);
    // The colour's own alpha is dropped: the painted pixels are opaque.
    QVERIFY(floodFill(image, QPoint(0, 0), colourOf('r') & 0x00FFFFFF));
    QCOMPARE(toArt(image), (QStringList{"rrrr", "r##r", "rrrr"}));
    // Reads the stored words themselves, since pixel() reports RGB32 pixels as opaque whatever
    // their top byte holds.
    const auto stored = [&image](int x, int y) { return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]; };
    QCOMPARE(stored(3, 0), colourOf('r'));
    QCOMPARE(stored(0, 2), colourOf('r'));

    // The area is red by now, so the same call finds nothing left to paint and returns false.
    QVERIFY(!floodFill(image, QPoint(0, 0), colourOf('r') & 0x00FFFFFF));

    QImage null;
    QVERIFY(!floodFill(null, QPoint(0, 0), colourOf('r')));
    QVERIFY(null.isNull());
}

void TestFloodFill::otherFormatsAreFilledAsRgb32()
{
    for (const QImage::Format format : {QImage::Format_Indexed8, QImage::Format_Mono, QImage::Format_RGB888,
                                        QImage::Format_ARGB32}) {
        // The fixture is pure black and white, so even the format with one bit a pixel holds it
        // without loss. The black diagonal keeps the fill in the lower right half.
        QImage image = fromArt({"..#.", ".#..", "#..."}).convertToFormat(format);
        // Yellow is in no colour table of these images.
        QVERIFY(floodFill(image, QPoint(3, 2), colourOf('y')));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(toArt(image), (QStringList{"..#y", ".#yy", "#yyy"}));
    }
}

void TestFloodFill::fullPage()
{
    QImage page(460, 460, QImage::Format_RGB32);
    page.fill(colourOf('.'));
    // The page has one colour and the start lies away from the edges, so the fill has to spread to
    // all four sides and cover 460 x 460 = 211600 pixels.
    QVERIFY(floodFill(page, QPoint(75, 75), colourOf('b')));
    QImage expected(460, 460, QImage::Format_RGB32);
    expected.fill(colourOf('b'));
    QCOMPARE(page, expected);
}

// Random pictures of three colours against a plain pixel-by-pixel fill of four
// neighbours: any run or seed missed by the scanline fill shows up here.
void TestFloodFill::matchesPixelByPixelReference()
{
    // The fixed seed gives the same pictures in every run, so a round that fails can be repeated.
    QRandomGenerator random(20240601);
    const QRgb palette[] = {colourOf('.'), colourOf('#'), colourOf('b')};
    for (int round = 0; round < 400; ++round) {
        // The upper bound is excluded: sides run from 1 to 23 pixels, which includes pictures of a
        // single row or column.
        const int width = random.bounded(1, 24);
        const int height = random.bounded(1, 24);
        QImage image(width, height, QImage::Format_RGB32);
        // Mostly white, so areas are large and winding.
        for (int y = 0; y < height; ++y) {
            // Draws 0 to 5 out of ten give white. The others choose between palette entries 1 and
            // 2, black and blue, as the bound 3 is excluded.
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, palette[random.bounded(10) < 6 ? 0 : random.bounded(1, 3)]);
        }
        const QPoint start(random.bounded(width), random.bounded(height));
        const QRgb fillColour = colourOf('r');

        QImage expected = image.copy();
        const QRgb target = expected.pixel(start);
        std::vector<QPoint> todo{start};
        // A pixel is painted when it is put on the list, not when it is taken off. As red is not
        // in the palette, it no longer matches the target then, so no pixel is listed twice and
        // the loop ends.
        expected.setPixel(start, fillColour);
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            for (const QPoint next : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                // The bounds are tested first, because pixel() may not be asked for a position
                // outside the image.
                if (expected.rect().contains(next) && expected.pixel(next) == target) {
                    expected.setPixel(next, fillColour);
                    todo.push_back(next);
                }
            }
        }

        QVERIFY(floodFill(image, start, fillColour));
        if (image != expected)
            QFAIL(qPrintable(QString("round %1:\n%2\nexpected\n%3")
                                 .arg(round)
                                 .arg(toArt(image).join('\n'), toArt(expected).join('\n'))));
    }
}

QTEST_APPLESS_MAIN(TestFloodFill)
#include "tst_floodfill.moc"
