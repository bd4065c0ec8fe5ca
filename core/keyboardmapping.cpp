// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/keyboardmapping.h"

#include "core/codepage1252.h"

#include <QKeyEvent>

namespace {

// A dead key's accent: its combining mark, and the character it stands for alone.
struct Accent {
    int key;
    char16_t combining;
    char16_t spacing;
};

// Each key appears once, as accentOf() stops at the first match. A dead key that is not listed is
// handled like any other key, by its text.
constexpr Accent Accents[] = {
    {Qt::Key_Dead_Grave, 0x0300, u'`'},      {Qt::Key_Dead_Acute, 0x0301, 0x00B4},
    {Qt::Key_Dead_Circumflex, 0x0302, u'^'}, {Qt::Key_Dead_Tilde, 0x0303, u'~'},
    {Qt::Key_Dead_Macron, 0x0304, 0x00AF},   {Qt::Key_Dead_Breve, 0x0306, 0x02D8},
    {Qt::Key_Dead_Abovedot, 0x0307, 0x02D9}, {Qt::Key_Dead_Diaeresis, 0x0308, 0x00A8},
    {Qt::Key_Dead_Abovering, 0x030A, 0x00B0}, {Qt::Key_Dead_Doubleacute, 0x030B, 0x02DD},
    {Qt::Key_Dead_Caron, 0x030C, 0x02C7},    {Qt::Key_Dead_Cedilla, 0x0327, 0x00B8},
    {Qt::Key_Dead_Ogonek, 0x0328, 0x02DB},
};

// Gives nullptr for key 0 as well, since no entry has it; typedCodes() relies on this to read an
// m_deadKey of 0 as nothing waiting.
const Accent *accentOf(int key)
{
    for (const Accent &accent : Accents) {
        if (accent.key == key)
            return &accent;
    }
    return nullptr;
}

// The accent alone: nothing where the code page lacks it.
QList<quint8> alone(const Accent &accent)
{
    if (const std::optional<quint8> code = CodePage1252::code(QChar(accent.spacing)))
        return {*code};
    return {};
}

// Appends the combining mark to the base character and lets NFC merge the two: e and U+0302 become
// the single U+00EA, code 234. A pair without a composed form, such as k and U+0302, stays two
// characters long and gives none.
std::optional<quint8> combined(const Accent &accent, quint8 base)
{
    const QString letter =
        (QString(CodePage1252::character(base)) + QChar(accent.combining)).normalized(QString::NormalizationForm_C);
    if (letter.size() != 1)
        return std::nullopt;
    // A composed letter can still lie outside the code page: c with a circumflex is U+0109 and
    // gives none.
    return CodePage1252::code(letter.front());
}

std::optional<quint8> printableCode(QChar character)
{
    if (character.category() == QChar::Other_Control)
        return std::nullopt;
    return CodePage1252::code(character);
}

} // namespace

std::optional<quint8> KeyboardMapping::characterCode(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress)
        return std::nullopt;
    // Tested before the fixed keys, so that Alt+Enter gives none instead of 13.
    if (event.modifiers() & Qt::AltModifier)
        return std::nullopt;

    const int key = event.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return quint8(13);
    case Qt::Key_Backspace:
        return quint8(8);
    case Qt::Key_Escape:
        return quint8(27);
    default:
        break;
    }

    // Has to follow the switch, or Ctrl+Enter would end in the nullopt below instead of giving 13.
    // The letter comes from the key code, not from the text: Ctrl+C is 67 - 65 + 1 = 3.
    if (event.modifiers() & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return quint8(key - Qt::Key_A + 1);
        return std::nullopt;
    }

    const QString text = event.text();
    // A character beyond U+FFFF takes two QChars and is turned away here too.
    if (text.size() != 1)
        return std::nullopt;
    return printableCode(text.front());
}

QList<quint8> KeyboardMapping::typedCodes(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress)
        return {};
    // Points into the constant table, so it stays valid after m_deadKey is set to 0 below.
    const Accent *waiting = accentOf(m_deadKey);
    if (const Accent *accent = accentOf(event.key());
        accent && !(event.modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        if (!waiting) {
            m_deadKey = event.key();
            return {};
        }
        // Both accents are typed and neither goes on waiting: ^ pressed twice gives 94, 94.
        m_deadKey = 0;
        return alone(*waiting) + alone(*accent);
    }
    const std::optional<quint8> code = characterCode(event);
    // Leaves before m_deadKey is cleared, which is what keeps the accent waiting while Shift goes
    // down.
    if (!code)
        return {};
    if (!waiting)
        return {*code};
    m_deadKey = 0;
    // Space and a combining mark do not compose, so without this case the accent would be followed
    // by a 32.
    if (*code == ' ')
        return alone(*waiting);
    if (const std::optional<quint8> letter = combined(*waiting, *code))
        return {*letter};
    return alone(*waiting) + QList<quint8>{*code};
}
