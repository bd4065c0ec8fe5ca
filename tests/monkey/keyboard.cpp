// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <utility>

namespace {

// The keycodes that carry no keysym at all.
QList<unsigned char> spareKeycodes(Display *display)
{
    int first = 0, last = 0, perKeycode = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym *map = XGetKeyboardMapping(display, KeyCode(first), last - first + 1, &perKeycode);
    QList<unsigned char> spare;
    // If the server gives no map, the loop is skipped and the list stays empty, so the constructor
    // then counts its lacking keysyms as missing.
    for (int code = first; map && code <= last; ++code) {
        bool empty = true;
        // The map is one flat array with perKeycode entries for each keycode from first on: with
        // first 8 and perKeycode 7, keycode 10 has the entries 14 to 20.
        for (int level = 0; level < perKeycode; ++level)
            empty = empty && map[(code - first) * perKeycode + level] == NoSymbol;
        if (empty)
            spare.append(static_cast<unsigned char>(code));
    }
    if (map)
        XFree(map);
    return spare;
}

} // namespace

Keyboard::Keyboard(Display *display, const QList<unsigned long> &keysyms) : m_display(display)
{
    QList<KeySym> lacking;
    for (unsigned long keysym : keysyms) {
        const KeyCode code = XKeysymToKeycode(m_display, keysym);
        // Code 0 means that no key has the keysym. One that is not on its key's first level is
        // marked as shifted: on a US layout XK_A is found on the key whose first level is XK_a, so
        // type() adds Shift.
        if (code)
            m_keys.insert(keysym, {code, XkbKeycodeToKeysym(m_display, code, 0, 0) != keysym});
        else
            lacking.append(keysym);
    }
    QList<unsigned char> spare = spareKeycodes(m_display);
    for (KeySym keysym : lacking) {
        if (m_keys.contains(keysym))
            continue;   // placed with its other case
        KeySym lower = 0, upper = 0;
        XConvertCase(keysym, &lower, &upper);
        if (spare.isEmpty()) {
            m_missing.append(keysym);
            continue;
        }
        const unsigned char code = spare.takeLast();
        // Shift picks the second level: asked for XK_adiaeresis, this also enters XK_Adiaeresis,
        // as shifted, and the loop skips that one when it comes to it. A keysym without case fills
        // both levels and gets one entry.
        KeySym levels[2] = {lower, upper};
        XChangeKeyboardMapping(m_display, code, 2, levels, 1);
        m_borrowed.append(code);
        m_keys.insert(lower, {code, false});
        if (upper != lower)
            m_keys.insert(upper, {code, true});
    }
    // Waits until the server has handled the changes, so that a program started after the
    // constructor reads the new mapping.
    XSync(m_display, False);
}

// Talks to the server, so the display must still be open when this object goes.
Keyboard::~Keyboard()
{
    for (unsigned char code : m_borrowed) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(m_display, code, 1, &none, 1);
    }
    XSync(m_display, False);
}

QList<unsigned long> Keyboard::missing() const
{
    return m_missing;
}

QList<unsigned char> Keyboard::modifierKeys(int modifiers) const
{
    QList<unsigned char> keys;
    const std::pair<Modifier, KeySym> order[] = {{Control, XK_Control_L}, {Alt, XK_Alt_L}, {Super, XK_Super_L},
                                                 {Shift, XK_Shift_L}};
    for (const auto &[modifier, keysym] : order) {
        const KeyCode code = XKeysymToKeycode(m_display, keysym);
        if ((modifiers & modifier) && code)
            keys.append(code);
    }
    return keys;
}

// An unknown keysym returns before any event is sent. XK_A with Control on a US layout gives
// Control down, Shift down, the key down and up, Shift up, Control up; joining the masks keeps
// Shift from being pressed twice when the caller asks for it too.
bool Keyboard::type(unsigned long keysym, int modifiers)
{
    const auto key = m_keys.constFind(keysym);
    if (key == m_keys.constEnd())
        return false;
    const int held = modifiers | (key->shifted ? Shift : NoModifier);
    hold(held);
    XTestFakeKeyEvent(m_display, key->code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key->code, False, CurrentTime);
    release(held);
    return true;
}

void Keyboard::hold(int modifiers)
{
    for (unsigned char code : modifierKeys(modifiers))
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XFlush(m_display);
}

// Lets go in the reverse order of hold() and needs the same mask: a modifier left out here stays
// down on the server.
void Keyboard::release(int modifiers)
{
    const QList<unsigned char> keys = modifierKeys(modifiers);
    for (auto code = keys.crbegin(); code != keys.crend(); ++code)
        XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
    XFlush(m_display);
}

QString Keyboard::modifierNames(int modifiers)
{
    QString names;
    const std::pair<Modifier, const char *> order[] = {{Control, "Ctrl+"}, {Alt, "Alt+"}, {Super, "Super+"},
                                                       {Shift, "Shift+"}};
    for (const auto &[modifier, name] : order) {
        if (modifiers & modifier)
            names += QLatin1String(name);
    }
    return names;
}

QString Keyboard::name(unsigned long keysym)
{
    const char *name = XKeysymToString(keysym);
    return name ? QString::fromLatin1(name) : QStringLiteral("0x%1").arg(keysym, 0, 16);
}
