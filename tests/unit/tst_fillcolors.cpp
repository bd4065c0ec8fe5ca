// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fillcolors.h"

#include <QTest>

// Checks eight entries of the fill colour table and the two conversions between Qt's QRgb and the
// stored form. Each data row ties an index to its stored value and its components, and both
// conversions are held against it.
class TestFillColors : public QObject {
    Q_OBJECT

private slots:
    void fillColors_data();
    void fillColors();
    void storedValueOfRgb();
};

void TestFillColors::fillColors_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");

    // The stored form keeps red in the lowest byte and blue in the third, so blue is 0xFF0000 here
    // while qRgb() has it as 0xFF in the lowest byte.
    QTest::newRow("blue") << 0 << 0xFF0000u << 0 << 0 << 255;
    QTest::newRow("lime") << 1 << 0x00FF00u << 0 << 255 << 0;
    // Purple, like lime, white and fuchsia, reads the same in both byte orders. A swap shows in
    // blue, red, aqua and yellow.
    QTest::newRow("purple") << 2 << 0x800080u << 128 << 0 << 128;
    QTest::newRow("red") << 3 << 0x0000FFu << 255 << 0 << 0;
    QTest::newRow("white") << 4 << 0xFFFFFFu << 255 << 255 << 255;
    QTest::newRow("aqua") << 5 << 0xFFFF00u << 0 << 255 << 255;
    QTest::newRow("fuchsia") << 6 << 0xFF00FFu << 255 << 0 << 255;
    QTest::newRow("yellow") << 7 << 0x00FFFFu << 255 << 255 << 0;
}

void TestFillColors::fillColors()
{
    QFETCH(int, index);
    QFETCH(quint32, stored);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);

    QCOMPARE(FillColors[index], stored);
    QCOMPARE(toRgb(FillColors[index]), qRgb(red, green, blue));
    QCOMPARE(toTColor(qRgb(red, green, blue)), stored);
}

void TestFillColors::storedValueOfRgb()
{
    // Distinct components catch swapped bytes; alpha and the top byte are dropped.
    QCOMPARE(toTColor(qRgba(0x12, 0x34, 0x56, 0x78)), TColor(0x563412));
    QCOMPARE(toRgb(0xAB563412), qRgb(0x12, 0x34, 0x56));
}

QTEST_APPLESS_MAIN(TestFillColors)
#include "tst_fillcolors.moc"
