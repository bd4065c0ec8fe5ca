// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The nine colouring pages (media/MB1.BMP .. MB9.BMP) and their button pictures
// (resources/thumb1.bmp .. thumb9.bmp) as kit/generate.sh leaves them in
// the source tree: read by the program's own bitmap reader and tried with its
// own flood fill.
#include "core/bitmapdecoder.h"
#include "core/floodfill.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int PageCount = 9;
constexpr int PageSize = 460;
constexpr int ThumbSize = 48;
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString pagePath(int n)
{
    return QStringLiteral(SOURCE_DIR "/media/MB%1.BMP").arg(n);
}

QString thumbPath(int n)
{
    return QStringLiteral(SOURCE_DIR "/resources/thumb%1.bmp").arg(n);
}

// The fields of a Windows bitmap file's headers that the book relies on.
struct BmpHeader
{
    QByteArray signature;
    quint32 fileSize = 0;
    quint32 infoSize = 0;
    qint32 width = 0;
    qint32 height = 0;
    quint16 planes = 0;
    quint16 bitCount = 0;
    quint32 compression = 0;
};

BmpHeader header(const QByteArray &file)
{
    BmpHeader h;
    if (file.size() < 34)
        return h;
    const auto u16 = [&](int at) { return quint16(quint8(file[at]) | quint8(file[at + 1]) << 8); };
    const auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    h.signature = file.left(2);
    h.fileSize = u32(2);
    h.infoSize = u32(14);
    h.width = qint32(u32(18));
    h.height = qint32(u32(22));
    h.planes = u16(26);
    h.bitCount = u16(28);
    h.compression = u32(30);
    return h;
}

QImage decodePage(int n)
{
    return BitmapDecoder::decode(readFile(pagePath(n)));
}

// Grey levels of the picture reduced to the button size, as one vector.
QList<double> greyVector(const QImage &image)
{
    const QImage small = image.scaled(ThumbSize, ThumbSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QList<double> v;
    for (int y = 0; y < ThumbSize; ++y) {
        for (int x = 0; x < ThumbSize; ++x)
            v << qGray(small.pixel(x, y));
    }
    return v;
}

double correlation(const QList<double> &a, const QList<double> &b)
{
    double ma = 0, mb = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= a.size();
    mb /= b.size();
    double ab = 0, aa = 0, bb = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

} // namespace

class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void pageFile_data();
    void pageFile();
    void pageAreas_data();
    void pageAreas();
    void thumbnail_data();
    void thumbnail();
};

void TestPages::pageFile_data()
{
    QTest::addColumn<int>("n");
    for (int n = 1; n <= PageCount; ++n)
        QTest::addRow("MB%d.BMP", n) << n;
}

// A page is a 460 x 460 bitmap with a colour table, stored uncompressed, and holds
// nothing but pure black lines and pure white areas: the fill floods exact
// colours, so a grey edge pixel would stay white after a fill.
void TestPages::pageFile()
{
    QFETCH(int, n);
    const QByteArray file = readFile(pagePath(n));
    QVERIFY2(!file.isEmpty(), qPrintable(pagePath(n)));
    const BmpHeader h = header(file);
    QCOMPARE(h.signature, QByteArray("BM"));
    QCOMPARE(h.fileSize, quint32(file.size()));
    QCOMPARE(h.infoSize, 40u);
    QCOMPARE(h.width, PageSize);
    QCOMPARE(std::abs(h.height), PageSize);
    QCOMPARE(h.planes, 1);
    QVERIFY2(h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8, qPrintable(QString::number(h.bitCount)));
    QCOMPARE(h.compression, 0u);

    const QImage page = BitmapDecoder::decode(file);
    QCOMPARE(page.size(), QSize(PageSize, PageSize));
    for (int y = 0; y < PageSize; ++y) {
        for (int x = 0; x < PageSize; ++x) {
            const QRgb c = page.pixel(x, y) & 0xFFFFFF;
            if (c != (Black & 0xFFFFFF) && c != (White & 0xFFFFFF))
                QFAIL(qPrintable(QStringLiteral("colour %1 at %2,%3").arg(c, 6, 16, QChar('0')).arg(x).arg(y)));
        }
    }
}

void TestPages::pageAreas_data()
{
    pageFile_data();
}

// The lines close off areas worth colouring: with the program's own fill, each
// page falls into several large areas and no speck too small to hit. Lines are
// never a single diagonal step thin, so areas that touch only at a corner, which
// a fill spreading to eight neighbours would join, do not occur.
void TestPages::pageAreas()
{
    QFETCH(int, n);
    constexpr int LargeArea = 400;   // pixels: an area a child colours on purpose
    constexpr int SmallestArea = 20; // pixels: anything smaller is a speck
    constexpr int LargeAreasWanted = 5;

    QImage page = decodePage(n);
    QCOMPARE(page.size(), QSize(PageSize, PageSize));
    for (int y = 0; y + 1 < PageSize; ++y) {
        for (int x = 0; x + 1 < PageSize; ++x) {
            const bool a = page.pixel(x, y) == White, b = page.pixel(x + 1, y) == White;
            const bool c = page.pixel(x, y + 1) == White, d = page.pixel(x + 1, y + 1) == White;
            if (a == d && b == c && a != b)
                QFAIL(qPrintable(QStringLiteral("areas touch at a corner at %1,%2").arg(x).arg(y)));
        }
    }

    // Fill every white area with a colour of its own and measure it.
    QList<int> sizes;
    int label = 0;
    for (int y = 0; y < PageSize; ++y) {
        for (int x = 0; x < PageSize; ++x) {
            if (page.pixel(x, y) != White)
                continue;
            ++label;
            const QRgb colour = qRgb(0, label >> 8, label & 0xFF);
            QVERIFY(floodFill(page, QPoint(x, y), colour));
            int size = 0;
            for (int yy = y; yy < PageSize; ++yy) {
                const QRgb *row = reinterpret_cast<const QRgb *>(page.constScanLine(yy));
                for (int xx = 0; xx < PageSize; ++xx)
                    size += (row[xx] & 0xFFFFFF) == (colour & 0xFFFFFF);
            }
            sizes << size;
        }
    }
    const auto large = std::count_if(sizes.begin(), sizes.end(), [](int s) { return s >= LargeArea; });
    QVERIFY2(large >= LargeAreasWanted, qPrintable(QStringLiteral("%1 large areas").arg(large)));
    const int smallest = *std::min_element(sizes.begin(), sizes.end());
    QVERIFY2(smallest >= SmallestArea, qPrintable(QStringLiteral("a speck of %1 pixels").arg(smallest)));
}

void TestPages::thumbnail_data()
{
    QTest::addColumn<int>("n");
    for (int n = 1; n <= PageCount; ++n)
        QTest::addRow("thumb%d.bmp", n) << n;
}

// A button picture is a 48 x 48 bitmap of 24 bits per pixel, dark lines on a
// light ground, and it shows its own page: of the nine pages reduced to its size
// it looks most like the one it opens.
void TestPages::thumbnail()
{
    QFETCH(int, n);
    const QByteArray file = readFile(thumbPath(n));
    QVERIFY2(!file.isEmpty(), qPrintable(thumbPath(n)));
    const BmpHeader h = header(file);
    QCOMPARE(h.signature, QByteArray("BM"));
    QCOMPARE(h.fileSize, quint32(file.size()));
    QCOMPARE(h.width, ThumbSize);
    QCOMPARE(std::abs(h.height), ThumbSize);
    QCOMPARE(h.bitCount, 24);
    QCOMPARE(h.compression, 0u);

    const QImage thumb = BitmapDecoder::decode(file);
    QCOMPARE(thumb.size(), QSize(ThumbSize, ThumbSize));
    const QList<double> grey = greyVector(thumb);
    const double mean = std::accumulate(grey.begin(), grey.end(), 0.0) / grey.size();
    QVERIFY2(mean > 150, qPrintable(QStringLiteral("mean grey %1").arg(mean)));
    QVERIFY(*std::min_element(grey.begin(), grey.end()) < 64);

    double own = 0, bestOther = -1;
    int bestOtherPage = 0;
    for (int p = 1; p <= PageCount; ++p) {
        const QImage page = decodePage(p);
        QVERIFY2(!page.isNull(), qPrintable(pagePath(p)));
        const double r = correlation(grey, greyVector(page));
        if (p == n) {
            own = r;
        } else if (r > bestOther) {
            bestOther = r;
            bestOtherPage = p;
        }
    }
    QVERIFY2(own > bestOther, qPrintable(QStringLiteral("own page %1, page %2 %3").arg(own).arg(bestOtherPage).arg(bestOther)));
}

QTEST_GUILESS_MAIN(TestPages)
#include "tst_pages.moc"
