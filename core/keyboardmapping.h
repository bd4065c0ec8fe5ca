// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

class QKeyEvent;
class QString;

// Turns the window system's key presses into the typed characters of the key
// table: one 8-bit code of the Windows code page 1252 per character typed. An
// object keeps the dead key typed last, which waits for the next key.
class KeyboardMapping {
public:
    // The code typed by a key press, or none when the press types no character:
    // - Enter (either), Backspace and Escape give 13, 8 and 27, with any modifier
    //   but Alt;
    // - Ctrl with a letter gives 1..26 (Ctrl+A = 1), whatever the case; other
    //   combinations with Ctrl give none;
    // - any other press gives the code of its text when that is one printable
    //   character of the code page; a character outside the code page, a control
    //   character (Tab's 9, Delete's 127, Ctrl+Space's 0), no text or more
    //   than one character give none;
    // - every combination with the Alt modifier gives none. On X11, AltGr sets
    //   no Alt modifier (Qt reports it as Qt::GroupSwitchModifier), so AltGr
    //   characters count.
    // Auto-repeated presses count like any other; key releases and other event
    // types give none.
    static std::optional<quint8> characterCode(const QKeyEvent &event);

    // The codes typed by a key press, in order, with the dead keys composed as
    // Windows composes them, on the window's own key presses (so that they keep
    // their order with every other key):
    // - a dead key types nothing yet and waits for the next key that types a
    //   character (Shift and other keys without one leave it waiting);
    // - followed by a letter it combines with, it gives the letter with the
    //   accent, where the code page has it (^ then e gives ê);
    // - followed by space, the accent's own character: ^ ` ~ ´ ¨ ¯ ° ¸ (94, 96,
    //   126, 180, 168, 175, 176, 184), or none for an accent the code page lacks;
    // - followed by any other key, another dead key too, the accent's own
    //   character and then that key's (^ then k gives ^ and k).
    // Everything else as characterCode() says.
    QList<quint8> typedCodes(const QKeyEvent &event);

private:
    // The dead key waiting (a Qt::Key_Dead_* code); 0 for none.
    int m_deadKey = 0;
};
