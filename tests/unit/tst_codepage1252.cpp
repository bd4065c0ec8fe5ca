// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/codepage1252.h"

#include <QSet>
#include <QTest>

// Checks the mapping between the 256 codes of Windows code page 1252 and UTF-16 characters in both
// directions. A table of known pairs is tried each way, a second table lists characters that must
// give no code, and a last test walks through all 256 codes. The tests share no state, so their
// order does not matter.
class TestCodePage1252 : public QObject {
    Q_OBJECT

private slots:
    void characters_data();
    void characters();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
    void everyCodeHasItsOwnCharacterAndBack();
};

void TestCodePage1252::characters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("unicode");

    QTest::newRow("0") << 0 << 0;
    QTest::newRow("control 1") << 1 << 1;
    QTest::newRow("space") << 0x20 << 0x20;
    QTest::newRow("A") << 0x41 << 0x41;
    QTest::newRow("delete 127") << 0x7F << 0x7F;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // The codes that the code page leaves undefined map to the control character of the same
    // number: 0x81 gives U+0081, and U+0081 leads back to 0x81.
    QTest::newRow("undefined 0x81") << 0x81 << 0x81;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("undefined 0x8D") << 0x8D << 0x8D;
    QTest::newRow("Z caron") << 0x8E << 0x017D;
    QTest::newRow("undefined 0x8F") << 0x8F << 0x8F;
    QTest::newRow("undefined 0x90") << 0x90 << 0x90;
    QTest::newRow("left single quote") << 0x91 << 0x2018;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("undefined 0x9D") << 0x9D << 0x9D;
    QTest::newRow("z caron") << 0x9E << 0x017E;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("a umlaut") << 0xE4 << 0xE4;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void TestCodePage1252::characters()
{
    QFETCH(int, code);
    QFETCH(int, unicode);
    QCOMPARE(CodePage1252::character(quint8(code)).unicode(), char16_t(unicode));
    QCOMPARE(CodePage1252::code(QChar(unicode)), std::optional<quint8>(quint8(code)));
}

void TestCodePage1252::charactersOutsideTheCodePage_data()
{
    QTest::addColumn<int>("unicode");

    // U+0080 is no character of the code page: its code 0x80 is the euro sign.
    QTest::newRow("U+0080") << 0x80;
    // Code 0x9F belongs to U+0178, so the control character U+009F is left without a code.
    QTest::newRow("U+009F") << 0x9F;
    QTest::newRow("A macron") << 0x100;
    QTest::newRow("l stroke") << 0x142;
    QTest::newRow("Greek Omega") << 0x3A9;
    // U+20AC has a code and its direct neighbour has none, which would show a range that is one
    // too long.
    QTest::newRow("after the euro") << 0x20AD;
    QTest::newRow("replacement character") << 0xFFFD;
    QTest::newRow("high surrogate") << 0xD83D;
}

void TestCodePage1252::charactersOutsideTheCodePage()
{
    QFETCH(int, unicode);
    QCOMPARE(CodePage1252::code(QChar(unicode)), std::nullopt);
}

void TestCodePage1252::everyCodeHasItsOwnCharacterAndBack()
{
    QSet<char16_t> characters;
    for (int code = 0; code < 256; ++code) {
        const QChar character = CodePage1252::character(quint8(code));
        // The set holds the characters of all lower codes, so a repeat means that two codes share
        // a character. The message names the second of them.
        QVERIFY2(!characters.contains(character.unicode()), qPrintable(QString::number(code)));
        characters.insert(character.unicode());
        QCOMPARE(CodePage1252::code(character), std::optional<quint8>(quint8(code)));
    }
}

QTEST_APPLESS_MAIN(TestCodePage1252)
#include "tst_codepage1252.moc"
