// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <QList>
#include <QSet>

// Checks the picture files in RESOURCES_DIR for size, colours and transparency, without a display.
// Two ways lead from a file to a check: readFile() hands over raw bytes, from which u16() and
// s32() pick header fields, and readImage() hands over decoded pixels. Both stop the test program
// through qFatal() when a file cannot be read or decoded, so the tests use the results unchecked.
// The tests share no state and can run in any order.
class TestBuiltinArt : public QObject {
    Q_OBJECT

private slots:
    void bitmapFormat_data();
    void bitmapFormat();
    void buttonsShareTheSilverGround_data();
    void buttonsShareTheSilverGround();
    void startFaceIsOneFloodArea();
    void startCornersUnderTheButtonsAreSilver();
    void iconIsSixteenColoursWithMask();
    void largeIconHasTransparentCorners();
};

namespace {

const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

QString resource(const QString &name)
{
    return QStringLiteral(RESOURCES_DIR "/") + name;
}

QByteArray readFile(const QString &name)
{
    QFile file(resource(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

QImage readImage(const QString &name)
{
    QImage image(resource(name));
    if (image.isNull())
        qFatal("cannot decode %s", qPrintable(name));
    // With one format for BMP, ICO and PNG an opaque pixel carries alpha 255, just as qRgb() makes
    // it, so pixels compare directly with kYellow and the others.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// No bounds check: the caller must know that offset + 2 lies within the data. A field may start at
// an odd address, as qFromLittleEndian() reads from a plain byte pointer.
quint16 u16(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

qint32 s32(const QByteArray &data, int offset)
{
    return qFromLittleEndian<qint32>(data.constData() + offset);
}

QString describe(QPoint p, QRgb colour)
{
    return QStringLiteral("pixel %1,%2 is %3").arg(p.x()).arg(p.y()).arg(colour & RGB_MASK, 6, 16, QLatin1Char('0'));
}

} // namespace

void TestBuiltinArt::bitmapFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    QTest::newRow("start picture") << "start.bmp" << QSize(300, 300);
    QTest::newRow("palette picture") << "palette.bmp" << QSize(57, 40);
    QTest::newRow("figure picture") << "figure.bmp" << QSize(50, 49);
    QTest::newRow("colour-set button") << "colourset.bmp" << QSize(39, 28);
    QTest::newRow("palette background") << "palettebackground.bmp" << QSize(275, 192);
}

void TestBuiltinArt::bitmapFormat()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    // Uncompressed 24-bit Windows bitmaps with the plain 40-byte info header.
    const QByteArray file = readFile(name);
    // 54 bytes are the 14-byte file header plus the 40-byte info header. The furthest field read
    // below starts at 30 and ends before 34, so this check covers them.
    QVERIFY(file.size() >= 54);
    QVERIFY(file.startsWith("BM"));
    QCOMPARE(s32(file, 14), 40);
    QCOMPARE(s32(file, 18), size.width());
    // A positive height means rows stored bottom up; a top-down bitmap holds a negative height and
    // fails here.
    QCOMPARE(s32(file, 22), size.height());
    QCOMPARE(u16(file, 28), quint16(24));
    QCOMPARE(s32(file, 30), 0);
    QCOMPARE(readImage(name).size(), size);
}

void TestBuiltinArt::buttonsShareTheSilverGround_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("palette picture") << "palette.bmp";
    QTest::newRow("figure picture") << "figure.bmp";
}

void TestBuiltinArt::buttonsShareTheSilverGround()
{
    QFETCH(QString, name);

    // The buttons lie on the start picture's silver and must blend into it.
    const QImage image = readImage(name);
    const int right = image.width() - 1, bottom = image.height() - 1;
    for (QPoint p : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        QVERIFY2((image.pixel(p) & RGB_MASK) == (kSilver & RGB_MASK), qPrintable(describe(p, image.pixel(p))));
}

void TestBuiltinArt::startFaceIsOneFloodArea()
{
    // The main window floods the face from 75,75 with the colour found there; the
    // whole face must be reached, and nothing near-yellow may be left at its edges.
    const QImage image = readImage(QStringLiteral("start.bmp"));
    QCOMPARE(image.pixel(75, 75), kYellow);

    int yellow = 0, face = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            yellow += image.pixel(x, y) == kYellow;
            face += image.pixel(x, y) != kSilver;
        }
    }

    // pending is a stack of face pixels whose neighbours are still to be looked at. A pixel enters
    // it together with reached, so it is queued once and the loop ends.
    QList<QPoint> pending{QPoint(75, 75)};
    QSet<QPoint> reached{QPoint(75, 75)};
    while (!pending.isEmpty()) {
        const QPoint p = pending.takeLast();
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + step;
            // Has to come before pixel(q), which gives no valid colour outside the picture.
            QVERIFY2(image.rect().contains(q), "the face reaches the picture's edge");
            const QRgb colour = image.pixel(q);
            if (colour == kYellow) {
                if (!reached.contains(q)) {
                    reached.insert(q);
                    pending.append(q);
                }
            } else {
                QVERIFY2(colour == kBlack, qPrintable(describe(q, colour) + QStringLiteral(" next to the face")));
            }
        }
    }
    // Equal counts mean that no yellow pixel lies apart from the seed's area. A patch joined only
    // at a diagonal counts as apart, since the steps go in four directions.
    QCOMPARE(reached.size(), yellow);
    // The face fills most of the picture.
    QVERIFY2(face > 300 * 300 / 2, qPrintable(QString::number(face)));
}

void TestBuiltinArt::startCornersUnderTheButtonsAreSilver()
{
    // The book and animation buttons cover these corners; the face must not hide under them.
    const QImage image = readImage(QStringLiteral("start.bmp"));
    // QRect::right() and bottom() name the last pixel inside, hence the <= below: 260 + 40 - 1 and
    // 252 + 48 - 1 both give 299, the last row of the picture.
    for (const QRect &button : {QRect(0, 260, 57, 40), QRect(248, 252, 50, 48)}) {
        for (int y = button.top(); y <= button.bottom(); ++y) {
            for (int x = button.left(); x <= button.right(); ++x)
                QVERIFY2(image.pixel(x, y) == kSilver, qPrintable(describe(QPoint(x, y), image.pixel(x, y))));
        }
    }
}

void TestBuiltinArt::iconIsSixteenColoursWithMask()
{
    const QByteArray file = readFile(QStringLiteral("purzelbunt.ico"));
    // One 32 x 32 picture of 16 colours at 4 bits per pixel.
    QCOMPARE(u16(file, 2), quint16(1));
    QCOMPARE(u16(file, 4), quint16(1));
    QCOMPARE(quint8(file[6]), quint8(32));
    QCOMPARE(quint8(file[7]), quint8(32));
    QCOMPARE(quint8(file[8]), quint8(16));
    // The directory entry holds the picture's length at 14 and its offset at 18. The length must
    // run exactly to the end of the file, so nothing follows the picture.
    const int dib = s32(file, 18);
    QCOMPARE(s32(file, 14), file.size() - dib);
    QCOMPARE(s32(file, dib + 4), 32);
    // The height in an icon's info header counts colour rows and mask rows together: 32 + 32 = 64.
    QCOMPARE(s32(file, dib + 8), 64);
    QCOMPARE(u16(file, dib + 14), quint16(4));
    const QList<QRgb> standard = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                  0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        // The colour table follows the 40-byte header, four bytes an entry in the order blue,
        // green, red, reserved; entry 1 starts at dib + 44. qRgb() wants red first, hence the
        // indices 2, 1, 0.
        const auto *entry = reinterpret_cast<const uchar *>(file.constData() + dib + 40 + 4 * i);
        QCOMPARE(qRgb(entry[2], entry[1], entry[0]) & RGB_MASK, standard[i]);
    }

    // Qt's icon reader sees the mask as transparency: a disc of yellow, black and red.
    const QImage icon = readImage(QStringLiteral("purzelbunt.ico"));
    QCOMPARE(icon.size(), QSize(32, 32));
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    // Gathers the colours of the visible pixels. The mask has one bit per pixel, so alpha must be
    // 0 or 255. Comparing whole sets fails on a missing colour as well as on an extra one.
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) != 0) {
                QCOMPARE(qAlpha(pixel), 255);
                colours.insert(pixel);
            }
        }
    }
    QCOMPARE(colours, (QSet<QRgb>{kYellow, kBlack, kRed}));
    QCOMPARE(icon.pixel(16, 4), kYellow);
}

void TestBuiltinArt::largeIconHasTransparentCorners()
{
    const QImage icon = readImage(QStringLiteral("purzelbunt-256.png"));
    QCOMPARE(icon.size(), QSize(256, 256));
    for (QPoint corner : {QPoint(0, 0), QPoint(255, 0), QPoint(0, 255), QPoint(255, 255)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    QCOMPARE(icon.pixel(128, 40), kYellow);
}

QTEST_GUILESS_MAIN(TestBuiltinArt)
#include "tst_builtinart.moc"
