// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/keyboardmapping.h"

#include <QKeyEvent>
#include <QTest>

// A key press as the window system delivers it (X11 through xcb: AltGr sets
// Qt::GroupSwitchModifier, Ctrl with a letter carries the control character as
// text, Delete carries 127 and Ctrl+Space carries 0).
class TestKeyboardMapping : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first, then runs the slot without that ending once for
    // each row the table holds.
    void characterCode_data();
    void characterCode();
    // These rows feed several presses to one KeyboardMapping object, since a dead key changes what
    // a later press types. characterCode judges a single event and is called without an object.
    void typedCodes_data();
    void typedCodes();
};

// Fills the table for characterCode(): the parts of one key event and the code expected from it.
// Values are streamed by position, so each row must follow the order and the types of the columns.
void TestKeyboardMapping::characterCode_data()
{
    QTest::addColumn<QEvent::Type>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("code"); // -1: no key

    // Adds a KeyPress row. The parameters follow another order than the columns: autoRepeat comes
    // last so that it can have a default, and is streamed before the code.
    const auto press = [](const char *name, int key, Qt::KeyboardModifiers modifiers, const QString &text,
                          int code, bool autoRepeat = false) {
        QTest::newRow(name) << QEvent::KeyPress << key << modifiers << text << autoRepeat << code;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers altGr = Qt::GroupSwitchModifier;

    // Printable characters by their code.
    press("a", Qt::Key_A, none, "a", 'a');
    press("Shift+A", Qt::Key_A, Qt::ShiftModifier, "A", 'A');
    press("space", Qt::Key_Space, none, " ", ' ');
    press("7", Qt::Key_7, none, "7", '7');
    press("hash", Qt::Key_NumberSign, none, "#", '#');
    press("plus", Qt::Key_Plus, none, "+", '+');
    // Here the code equals the character's Unicode value: ä is U+00E4 and its code is 0xE4. The
    // same holds for ß and ÿ.
    press("a umlaut", Qt::Key_Adiaeresis, none, QString::fromUtf8("ä"), 0xE4);
    press("sharp s", Qt::Key_ssharp, none, QString::fromUtf8("ß"), 0xDF);
    press("y diaeresis", Qt::Key_ydiaeresis, none, QString::fromUtf8("ÿ"), 0xFF);
    // Ÿ is U+0178 but has the code 0x9F, so a mapping that cut the Unicode value to its low byte
    // would give 0x78, an x, and fail here.
    press("Y diaeresis", Qt::Key_unknown, none, QString::fromUtf8("Ÿ"), 0x9F);
    // Key_unknown leaves the text as the only source of the code.
    press("composed e acute", Qt::Key_unknown, none, QString::fromUtf8("é"), 0xE9);
    press("keypad 1", Qt::Key_1, Qt::KeypadModifier, "1", '1');
    press("keypad plus", Qt::Key_Plus, Qt::KeypadModifier, "+", '+');
    press("Meta+a", Qt::Key_A, Qt::MetaModifier, "a", 'a');
    // A repeated press of a held key counts like the first one.
    press("auto-repeat", Qt::Key_A, none, "a", 'a', true);

    // AltGr characters arrive like any other.
    press("AltGr+q at sign", Qt::Key_At, altGr, "@", '@');
    // € is U+20AC and has the code 0x80, again not its low byte, 0xAC. GroupSwitchModifier must
    // not be taken for Alt, which yields no key further down.
    press("AltGr+e euro", 0x20AC, altGr, QString::fromUtf8("€"), 0x80);
    press("AltGr+m micro", Qt::Key_mu, altGr, QString::fromUtf8("µ"), 0xB5);
    press("AltGr+Shift degree sign", Qt::Key_degree, altGr | Qt::ShiftModifier, QString::fromUtf8("°"), 0xB0);

    // Control characters.
    press("Return", Qt::Key_Return, none, "\r", 13);
    press("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13);
    press("Shift+Return", Qt::Key_Return, Qt::ShiftModifier, "\r", 13);
    // Ctrl changes nothing for a key that has a control character of its own: 13 stays 13, as 8
    // does for Backspace below.
    press("Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, "\r", 13);
    press("Backspace", Qt::Key_Backspace, none, "\b", 8);
    press("Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, "\b", 8);
    press("Escape", Qt::Key_Escape, none, "\x1b", 27);
    // Ctrl with a letter gives the letter's place in the alphabet: 1 for a, 26 for z. Shift makes
    // no difference.
    press("Ctrl+a", Qt::Key_A, Qt::ControlModifier, "\x01", 1);
    press("Ctrl+Shift+A", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "\x01", 1);
    press("Ctrl+z", Qt::Key_Z, Qt::ControlModifier, "\x1a", 26);
    // With no text the code has to come from the key: M is the 13th letter, hence 13, the same
    // code as Return.
    press("Ctrl+m without text", Qt::Key_M, Qt::ControlModifier, QString(), 13);

    // No key.
    press("Ctrl+1", Qt::Key_1, Qt::ControlModifier, "1", -1);
    // Ctrl with a key that is no letter from A to Z yields nothing, although the text holds a
    // character with a code of its own.
    press("Ctrl+sharp s", Qt::Key_ssharp, Qt::ControlModifier, QString::fromUtf8("ß"), -1);
    // This text is one character long, the null character, and so differs from an empty QString.
    // It must end as no key, not as code 0.
    press("Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, QString(QChar(0)), -1);
    press("Tab", Qt::Key_Tab, none, "\t", -1);
    press("Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "\t", -1);
    // The text holds 127, which fits in a byte, yet Delete must not be passed on as a character.
    press("Delete", Qt::Key_Delete, none, "\x7f", -1);
    press("F1", Qt::Key_F1, none, QString(), -1);
    press("Left", Qt::Key_Left, none, QString(), -1);
    press("Shift alone", Qt::Key_Shift, Qt::ShiftModifier, QString(), -1);
    press("Ctrl alone", Qt::Key_Control, Qt::ControlModifier, QString(), -1);
    press("dead acute", Qt::Key_Dead_Acute, none, QString(), -1);
    // Alt cancels the key whatever the text holds, even for Return and Escape, which give 13 and
    // 27 without it.
    press("Alt+a", Qt::Key_A, Qt::AltModifier, "a", -1);
    press("Alt+Return", Qt::Key_Return, Qt::AltModifier, "\r", -1);
    press("Alt+Escape", Qt::Key_Escape, Qt::AltModifier, "\x1b", -1);
    press("Ctrl+Alt+a", Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, "\x01", -1);
    // ł is U+0142. Its low byte is 0x42, a B, so this row also catches a cut to eight bits.
    press("outside the code page", Qt::Key_unknown, none, QString::fromUtf8("ł"), -1);
    press("outside the code page, AltGr", Qt::Key_unknown, altGr, QString::fromUtf8("Ω"), -1);
    // Code page 1252 assigns no character to 0x81, so the value must not pass through unchanged.
    press("C1 control character", Qt::Key_unknown, none, QString(QChar(0x81)), -1);
    // QString stores this character as two UTF-16 units, so it has length 2 like the text in the
    // next row.
    press("character beyond 16 bits", Qt::Key_unknown, none, QString::fromUtf8("😀"), -1);
    press("two characters", Qt::Key_unknown, none, "ab", -1);

    // The lambda adds presses only, so other event types are streamed directly. Key and text match
    // the row "a", which leaves the type alone to decide.
    QTest::newRow("release of a") << QEvent::KeyRelease << int(Qt::Key_A) << none << QString("a") << false << -1;
    QTest::newRow("shortcut override of a")
        << QEvent::ShortcutOverride << int(Qt::Key_A) << none << QString("a") << false << -1;
}

void TestKeyboardMapping::characterCode()
{
    QFETCH(QEvent::Type, type);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, autoRepeat);
    QFETCH(int, code);

    const QKeyEvent event(type, key, modifiers, text, autoRepeat);
    // Turns -1 into an empty optional and, for example, 228 into quint8 0xE4. Comparing optionals
    // keeps "no key" apart from code 0.
    const std::optional<quint8> expected = code < 0 ? std::nullopt : std::optional<quint8>(quint8(code));
    QCOMPARE(KeyboardMapping::characterCode(event), expected);
}

// The number of codes need not match the number of presses: acute and e give one code, while
// circumflex and k give two.
void TestKeyboardMapping::typedCodes_data()
{
    // Presses in turn, each a key and its text; the codes all of them type.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("codes");

    const int acute = Qt::Key_Dead_Acute, circumflex = Qt::Key_Dead_Circumflex;
    QTest::newRow("a") << QList<int>{Qt::Key_A} << QStringList{"a"} << QList<int>{'a'};
    // A dead key types nothing until another press settles what becomes of it.
    QTest::newRow("dead key alone") << QList<int>{acute} << QStringList{""} << QList<int>{};
    QTest::newRow("acute, e") << QList<int>{acute, Qt::Key_E} << QStringList{"", "e"} << QList<int>{0xE9};
    // A press of Shift in between must not use up the waiting accent, or capital letters could not
    // be composed: the result is É, 0xC9.
    QTest::newRow("acute, Shift, E")
        << QList<int>{acute, Qt::Key_Shift, Qt::Key_E} << QStringList{"", "", "E"} << QList<int>{0xC9};
    QTest::newRow("tilde, n") << QList<int>{Qt::Key_Dead_Tilde, Qt::Key_N} << QStringList{"", "n"}
                              << QList<int>{0xF1};
    QTest::newRow("cedilla, c") << QList<int>{Qt::Key_Dead_Cedilla, Qt::Key_C} << QStringList{"", "c"}
                                << QList<int>{0xE7};
    // Letters of the code page's own range 0x80..0x9F.
    QTest::newRow("caron, s") << QList<int>{Qt::Key_Dead_Caron, Qt::Key_S} << QStringList{"", "s"}
                              << QList<int>{0x9A};
    // Space turns a waiting accent into the accent character itself, without a space after it.
    QTest::newRow("acute, space") << QList<int>{acute, Qt::Key_Space} << QStringList{"", " "} << QList<int>{0xB4};
    QTest::newRow("diaeresis, space")
        << QList<int>{Qt::Key_Dead_Diaeresis, Qt::Key_Space} << QStringList{"", " "} << QList<int>{0xA8};
    QTest::newRow("circumflex, space")
        << QList<int>{circumflex, Qt::Key_Space} << QStringList{"", " "} << QList<int>{'^'};
    // The caron on its own is U+02C7, which has no code in the code page, so neither press types
    // anything.
    QTest::newRow("caron, space: not in the code page")
        << QList<int>{Qt::Key_Dead_Caron, Qt::Key_Space} << QStringList{"", " "} << QList<int>{};
    // No character in the code page joins the two, so the accent is typed first and then the key's
    // own character. Enter below behaves alike.
    QTest::newRow("circumflex, k") << QList<int>{circumflex, Qt::Key_K} << QStringList{"", "k"}
                                   << QList<int>{'^', 'k'};
    QTest::newRow("circumflex, Enter") << QList<int>{circumflex, Qt::Key_Return} << QStringList{"", "\r"}
                                       << QList<int>{'^', 13};
    QTest::newRow("acute, acute") << QList<int>{acute, acute} << QStringList{"", ""} << QList<int>{0xB4, 0xB4};
    // A second dead key does not combine with the first: acute comes out alone, and so does the
    // circumflex, because â is not expected here.
    QTest::newRow("acute, circumflex, a") << QList<int>{acute, circumflex, Qt::Key_A} << QStringList{"", "", "a"}
                                          << QList<int>{0xB4, '^', 'a'};
    // Composing uses up the accent: the first o becomes ô, 0xF4, and the second stays a plain o.
    QTest::newRow("composed, then plain") << QList<int>{circumflex, Qt::Key_O, Qt::Key_O}
                                          << QStringList{"", "o", "o"} << QList<int>{0xF4, 'o'};
}

void TestKeyboardMapping::typedCodes()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, codes);

    // One object serves the whole row, as it has to remember a dead key between calls; a new row
    // starts with a fresh one.
    KeyboardMapping mapping;
    QList<int> typed;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Each row needs as many texts as keys, since both lists are read with the same index.
        const QString &text = texts[i];
        // No modifier is set, even after a press of Shift; the capital E comes from the row's
        // text.
        const QKeyEvent press(QEvent::KeyPress, keys[i], Qt::NoModifier, text);
        const QKeyEvent release(QEvent::KeyRelease, keys[i], Qt::NoModifier, text);
        for (const quint8 code : mapping.typedCodes(press))
            typed << code;
        // The release follows its press at once, so the release of a dead key arrives before the
        // letter. It must type nothing and also leave the waiting accent alone, or "acute, e"
        // would fail.
        QVERIFY(mapping.typedCodes(release).isEmpty());
    }
    // Compares only the sum of all presses, so a row does not tell which press typed which code.
    QCOMPARE(typed, codes);
}

// Runs with a QCoreApplication, so the test needs no display; the key events are built by hand.
QTEST_GUILESS_MAIN(TestKeyboardMapping)
#include "tst_keyboardmapping.moc"
