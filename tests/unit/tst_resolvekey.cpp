// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/resolvekey.h"

#include <QSet>
#include <QTest>

// Checks resolveKey(), which turns a typed character code and the last remembered key into a
// command, in three ways: against a table of fixed expectations, over the whole range of byte
// codes, and through runs of typed keys. The functions ending in _data build the rows, and the
// slot of the same name runs once per row. The last key goes in as an argument, so sequences()
// carries it from one key to the next itself.
class TestResolveKey : public QObject {
    Q_OBJECT

private slots:
    void keyTable_data();
    void keyTable();
    void ignoredExactlyWhenKeyEqualsLastKey();
    void everyOtherCodeNamesItsOwnCharacter();
    void sequences_data();
    void sequences();
};

namespace {

// Columns: key, last key, picture, sound, show buttons, open book, clear last key.
void addRow(const char *name, int key, int lastKey, const QString &picture, const QString &sound,
            bool showButtons = false, bool openBook = false, bool clearLastKey = false)
{
    // The values must be streamed in the order and with the types of the addColumn() calls in
    // keyTable_data(), because Qt Test matches them to the columns by position.
    QTest::newRow(name) << key << lastKey << picture << sound << showButtons << openBook << clearLastKey;
}

// The character is given apart from the code because the two can differ: code 0x80 has to name
// "€.jpg", not U+0080.
void addFiles(const char *name, int key, const QString &character, int lastKey = 0)
{
    addRow(name, key, lastKey, character + ".jpg", character + ".wav");
}

// A quiet key has no files and sets no flag, yet keyTable() still requires that it is not ignored.
void addQuiet(const char *name, int key)
{
    addRow(name, key, 0, QString(), QString());
}

} // namespace

void TestResolveKey::keyTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lastKey");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("showButtons");
    QTest::addColumn<bool>("openBook");
    QTest::addColumn<bool>("clearLastKey");

    addRow("space", ' ', 0, "smiley.bmp", "smiley.wav", true);
    addRow("space after a", ' ', 'a', "smiley.bmp", "smiley.wav", true);
    addRow("hash", '#', 0, QString(), QString(), false, true, true);
    addRow("apostrophe", '\'', 'x', QString(), QString(), false, true, true);
    addRow("plus", '+', 'a', QString(), QString(), false, false, true);
    addRow("plus with no last key", '+', 0, QString(), QString(), false, false, true);
    // Code 0 needs a last key other than 0 here: with last key 0 it would count as a repeat and be
    // ignored.
    addRow("code 0 after a", 0, 'a', QString(), QString());

    addQuiet("asterisk", '*');
    addQuiet("comma", ',');
    addQuiet("full stop", '.');
    addQuiet("slash", '/');
    addQuiet("semicolon", ';');
    addQuiet("less than", '<');
    addQuiet("greater than", '>');
    addQuiet("question mark", '?');
    addQuiet("backslash", '\\');
    addQuiet("bar", '|');

    addFiles("a", 'a', "a");
    addFiles("A", 'A', "A");
    addFiles("z", 'z', "z");
    addFiles("Z", 'Z', "Z");
    // Upper and lower case are different keys, so 'a' (97) after 'A' (65) is no repeat.
    addFiles("a after A", 'a', "a", 'A');
    addFiles("0", '0', "0");
    addFiles("7", '7', "7");
    addFiles("9", '9', "9");
    addFiles("exclamation mark", '!', "!");
    addFiles("double quote", '"', "\"");
    addFiles("dollar", '$', "$");
    addFiles("percent", '%', "%");
    addFiles("ampersand", '&', "&");
    addFiles("parentheses", '(', "(");
    addFiles("minus", '-', "-");
    addFiles("colon", ':', ":");
    addFiles("equals", '=', "=");
    addFiles("at", '@', "@");
    addFiles("bracket", ']', "]");
    addFiles("caret", '^', "^");
    addFiles("underscore", '_', "_");
    addFiles("grave accent", '`', "`");
    addFiles("brace", '{', "{");
    addFiles("tilde", '~', "~");
    addFiles("code 1 (Ctrl+A)", 1, QString(QChar(1)));
    addFiles("backspace", 8, QString(QChar(8)));
    addFiles("enter", 13, QString(QChar(13)));
    addFiles("code 26 (Ctrl+Z)", 26, QString(QChar(26)));
    addFiles("escape", 27, QString(QChar(27)));
    addFiles("code 31", 31, QString(QChar(31)));
    addFiles("code 127", 127, QString(QChar(127)));
    // Codes 0x80 to 0x9F follow Windows-1252 where it defines a character; the undefined 0x81 and
    // 0x9D keep the code point of the same number.
    addFiles("euro", 0x80, QString::fromUtf8("€"));
    addFiles("undefined 0x81", 0x81, QString(QChar(0x81)));
    addFiles("S caron", 0x8A, QString::fromUtf8("Š"));
    addFiles("undefined 0x9D", 0x9D, QString(QChar(0x9D)));
    addFiles("Y diaeresis 0x9F", 0x9F, QString::fromUtf8("Ÿ"));
    addFiles("no-break space", 0xA0, QString(QChar(0xA0)));
    addFiles("a umlaut", 0xE4, QString::fromUtf8("ä"));
    addFiles("sharp s", 0xDF, QString::fromUtf8("ß"));
    addFiles("y diaeresis 0xFF", 0xFF, QString::fromUtf8("ÿ"));
}

void TestResolveKey::keyTable()
{
    QFETCH(int, key);
    QFETCH(int, lastKey);
    QFETCH(QString, picture);
    QFETCH(QString, sound);

    const KeyCommand command = resolveKey(quint8(key), quint8(lastKey));
    // Holds for the whole table as long as no row has a key equal to its last key.
    QVERIFY(!command.ignored);
    QCOMPARE(command.pictureName, picture);
    QCOMPARE(command.soundName, sound);
    QTEST(command.showButtons, "showButtons");
    QTEST(command.openBook, "openBook");
    QTEST(command.clearLastKey, "clearLastKey");
}

void TestResolveKey::ignoredExactlyWhenKeyEqualsLastKey()
{
    // Goes through all 65,536 pairs, including 0 with 0, which must be ignored as well.
    for (int lastKey = 0; lastKey < 256; ++lastKey) {
        for (int key = 0; key < 256; ++key) {
            if (resolveKey(quint8(key), quint8(lastKey)).ignored != (key == lastKey))
                QFAIL(qPrintable(QString("key %1, last key %2").arg(key).arg(lastKey)));
        }
    }
}

// Every code that is not special names "<one character>.jpg" and ".wav", and no
// two codes share a name (so no code falls back to a replacement character).
void TestResolveKey::everyOtherCodeNamesItsOwnCharacter()
{
    // The 14 codes that keyTable_data() lists as special or quiet; the remaining 241 of 1 to 255
    // must each name a file.
    const QByteArray special(" #'+*,./;<>?\\|", 14);
    QSet<QString> names;
    // Starts at 1 because code 0 equals the last key passed below and would be ignored.
    for (int key = 1; key < 256; ++key) {
        if (special.contains(char(key)))
            continue;
        const KeyCommand command = resolveKey(quint8(key), 0);
        // One UTF-16 unit plus the four of ".jpg".
        QCOMPARE(command.pictureName.size(), 5);
        QVERIFY(command.pictureName.endsWith(".jpg"));
        QCOMPARE(command.soundName, command.pictureName.left(1) + ".wav");
        QVERIFY(!command.showButtons && !command.openBook && !command.clearLastKey);
        QVERIFY2(!names.contains(command.pictureName), qPrintable(QString::number(key)));
        names.insert(command.pictureName);
    }
}

// A run of typed keys, with the remembered key kept the way the main window keeps
// it: the typed key, then 0 when the command clears it.
void TestResolveKey::sequences_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("acted"); // one letter per key: y acted on, n ignored

    QTest::newRow("a a") << QByteArray("aa") << "yn";
    QTest::newRow("a b a") << QByteArray("aba") << "yyy";
    QTest::newRow("a A") << QByteArray("aA") << "yy";
    QTest::newRow("a + a") << QByteArray("a+a") << "yyy";
    QTest::newRow("+ +") << QByteArray("++") << "yy";
    QTest::newRow("# #") << QByteArray("##") << "yy";
    QTest::newRow("' '") << QByteArray("''") << "yy";
    QTest::newRow("space space") << QByteArray("  ") << "yn";
    QTest::newRow("quiet twice") << QByteArray(",,") << "yn";
    QTest::newRow("i , i") << QByteArray("i,i") << "yyy";
    QTest::newRow("code 0 first") << QByteArray(1, '\0') << "n";
    // The explicit length keeps the zero bytes in the array. Traced: 'a' is acted on, the first 0
    // differs from 'a' and is remembered, the second 0 repeats it and is ignored, and 'a' differs
    // from 0, which gives "yyny".
    QTest::newRow("a, code 0, code 0, a") << QByteArray("a\0\0a", 4) << "yyny";
    QTest::newRow("+ then code 0") << QByteArray("+\0", 2) << "yn";
}

void TestResolveKey::sequences()
{
    QFETCH(QByteArray, keys);
    QFETCH(QString, acted);

    quint8 lastKey = 0;
    QString seen;
    for (const char key : keys) {
        // The cast turns a char that may be negative back into a code from 0 to 255.
        const KeyCommand command = resolveKey(quint8(key), lastKey);
        seen += command.ignored ? 'n' : 'y';
        if (command.ignored)
            continue;
        // Clearing is what lets "++" act twice: after the first '+' the last key is 0, so the
        // second is no repeat. A comma is remembered instead, so ",," acts once.
        lastKey = command.clearLastKey ? 0 : quint8(key);
    }
    QCOMPARE(seen, acted);
}

// No application object is created, since nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestResolveKey)
#include "tst_resolvekey.moc"
