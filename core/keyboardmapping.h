// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

class QKeyEvent;
class QString;

// Turns the window system's key presses into the typed characters of the key
// table: one 8-bit code of the Windows code page 1252 per character typed.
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

    // The codes of text an input method has composed (a dead key and the key
    // after it, a compose sequence), in order: one per printable character of
    // the code page; other characters are left out.
    static QList<quint8> composedCodes(const QString &text);
};
