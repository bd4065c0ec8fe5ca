// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QList>
#include <QString>

typedef struct _XDisplay Display;

// Typing through XTEST by keysym. Keysyms that the server's layout lacks (the
// umlauts on a US layout) are put on spare keycodes, lower and upper case on
// one key as a layout that has them would do, for the lifetime of this object;
// the program must start after that to see them. The keycodes are freed again
// at the end.
class Keyboard {
public:
    enum Modifier { NoModifier = 0, Shift = 1, Alt = 2, Control = 4, Super = 8 };

    Keyboard(Display *display, const QList<unsigned long> &keysyms);
    ~Keyboard();
    Keyboard(const Keyboard &) = delete;
    Keyboard &operator=(const Keyboard &) = delete;

    // The keysyms asked for that no key has and no spare keycode could take.
    QList<unsigned long> missing() const;

    // Presses and releases the key of `keysym` with the modifiers held, and
    // Shift also when the keysym is on the key's second level. False for a
    // keysym that no key has.
    bool type(unsigned long keysym, int modifiers = NoModifier);
    // Holds the keys of `modifiers` down until release(), around presses of
    // the mouse or keys typed one after another (Alt+Tab, Tab, Tab).
    void hold(int modifiers);
    void release(int modifiers);

    // "Ctrl+Alt+", as a trace writes it.
    static QString modifierNames(int modifiers);

    static QString name(unsigned long keysym);

private:
    // The keycodes of `modifiers`, in the order they are pressed.
    QList<unsigned char> modifierKeys(int modifiers) const;

    struct Key {
        unsigned char code = 0;
        bool shifted = false;
    };

    Display *m_display;
    QHash<unsigned long, Key> m_keys;
    QList<unsigned long> m_missing;
    QList<unsigned char> m_borrowed;
};
