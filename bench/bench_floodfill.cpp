// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/floodfill.h"

#include <QRandomGenerator>
#include <QTest>

// Speed of the fill on a colouring-book page (460 x 460). Each pass fills the
// same area alternately with two colours, so every pass paints the whole area.
class BenchFloodFill : public QObject {
    Q_OBJECT

private slots:
    void fill_data();
    void fill();
};

namespace {

constexpr int Size = 460;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

QImage blankPage()
{
    QImage page(Size, Size, QImage::Format_RGB32);
    page.fill(White);
    return page;
}

// One-pixel vertical corridors joined alternately at the top and the bottom:
// one winding area of runs one pixel long, the scanline fill's worst case.
QImage serpentine()
{
    QImage page = blankPage();
    for (int x = 1; x < Size; x += 2) {
        const int gap = (x / 2) % 2 == 0 ? Size - 1 : 0;
        for (int y = 0; y < Size; ++y) {
            if (y != gap)
                page.setPixel(x, y, Black);
        }
    }
    return page;
}

// A black pixel at every odd x and y: full runs alternate with rows broken into
// single pixels, each of which seeds the rows around it.
QImage pinholes()
{
    QImage page = blankPage();
    for (int y = 1; y < Size; y += 2) {
        for (int x = 1; x < Size; x += 2)
            page.setPixel(x, y, Black);
    }
    return page;
}

// Three pixels in ten black, scattered at random: one large, ragged area full
// of small holes, with a wide front of runs in flight at once.
QImage scatteredInk()
{
    QImage page = blankPage();
    QRandomGenerator random(460);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (random.bounded(10) < 3)
                page.setPixel(x, y, Black);
        }
    }
    page.setPixel(0, 0, White);
    return page;
}

} // namespace

void BenchFloodFill::fill_data()
{
    QTest::addColumn<QImage>("page");
    QTest::newRow("blank page") << blankPage();
    QTest::newRow("serpentine") << serpentine();
    QTest::newRow("pinholes") << pinholes();
    QTest::newRow("scattered ink") << scatteredInk();
}

void BenchFloodFill::fill()
{
    QFETCH(QImage, page);
    const QRgb colours[2] = {0xFF0000FF, White};
    int pass = 0;
    bool painted = true;
    QBENCHMARK {
        painted = floodFill(page, QPoint(0, 0), colours[pass++ % 2]) && painted;
    }
    QVERIFY(painted);
}

QTEST_APPLESS_MAIN(BenchFloodFill)
#include "bench_floodfill.moc"
