// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xtestinput.h"

#include "xlibconnection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

// Turns requests for pointer and key input into XTEST events on one Xlib connection, either owned
// or borrowed. Keys are found by keysym, by character or by name, and mapped to a keycode, since
// XTEST sends keycodes. Xlib only queues these requests, so the input methods end with a flush,
// which sends them without waiting for the server to act. A press stays down until the matching
// release is sent.
KeySym keySym(char key)
{
    // Keysyms of the Latin small letters are consecutive like their characters: 'c' gives XK_a +
    // 2, which is XK_c.
    return key == ' ' ? XK_space : KeySym(XK_a + (key - 'a'));
}

// The key of the keysym named `keysymName`; 0 for none.
KeyCode keyCode(::Display *display, const char *keysymName)
{
    const KeySym keysym = XStringToKeysym(keysymName);
    // 0 comes back both for a name Xlib doesn't know and for a keysym on no key; callers test for
    // it before sending.
    return keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
}

bool fakeKey(::Display *display, const char *keysymName, bool press)
{
    const KeyCode keycode = keyCode(display, keysymName);
    if (keycode == 0)
        return false;
    XTestFakeKeyEvent(display, keycode, press, CurrentTime);
    XFlush(display);
    return true;
}

} // namespace

// m_own is declared before m_connection and so is initialised first; the reference needs that
// order.
XTestInput::XTestInput(const char *displayName)
    : m_own(std::make_unique<XlibConnection>(QString::fromLocal8Bit(displayName))), m_connection(*m_own)
{
}

// m_own stays null here, so destruction leaves the borrowed connection open.
XTestInput::XTestInput(XlibConnection &connection) : m_connection(connection) {}

// Defined here because unique_ptr's deleter needs the complete XlibConnection, which the header
// only declares.
XTestInput::~XTestInput() = default;

bool XTestInput::isValid() const
{
    return m_connection.isValid() && m_connection.hasXTest();
}

void XTestInput::moveTo(QPoint screenPoint)
{
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(m_connection.display(), -1, screenPoint.x(), screenPoint.y(), CurrentTime);
    XFlush(m_connection.display());
}

void XTestInput::press(Button button)
{
    XTestFakeButtonEvent(m_connection.display(), unsigned(button), True, CurrentTime);
    XFlush(m_connection.display());
}

void XTestInput::release(Button button)
{
    XTestFakeButtonEvent(m_connection.display(), unsigned(button), False, CurrentTime);
    XFlush(m_connection.display());
}

void XTestInput::click(QPoint screenPoint, Button button)
{
    // A button event carries no position and lands where the pointer is, so the move goes first.
    moveTo(screenPoint);
    press(button);
    release(button);
}

quint32 XTestInput::pressAt(QPoint screenPoint, Button button, const QList<quint32> &windows)
{
    ::Display *display = m_connection.display();
    XGrabServer(display);
    XTestFakeMotionEvent(display, -1, screenPoint.x(), screenPoint.y(), CurrentTime);
    quint32 hit = 0;
    for (const quint32 window : m_connection.windowsAt(screenPoint)) {
        if (windows.contains(window)) {
            hit = window;
            break;
        }
    }
    // Without a match the pointer has still moved, but no button goes down.
    if (hit)
        XTestFakeButtonEvent(display, unsigned(button), True, CurrentTime);
    XUngrabServer(display);
    // The ungrab is queued too; unsent, it would leave the other clients blocked.
    XFlush(display);
    return hit;
}

void XTestInput::keyPress(char key)
{
    ::Display *display = m_connection.display();
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keySym(key)), True, CurrentTime);
    XFlush(display);
}

void XTestInput::keyRelease(char key)
{
    ::Display *display = m_connection.display();
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keySym(key)), False, CurrentTime);
    XFlush(display);
}

bool XTestInput::type(const char *keysymName)
{
    ::Display *display = m_connection.display();
    const KeyCode keycode = keyCode(display, keysymName);
    if (keycode == 0)
        return false;
    // On a US layout "numbersign" shares a key with "3": level 0 gives XK_3, which differs, so
    // Shift is held.
    const bool shifted = XkbKeycodeToKeysym(display, keycode, 0, 0) != XStringToKeysym(keysymName);
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XFlush(display);
    return true;
}

bool XTestInput::keyDown(const char *keysymName)
{
    return fakeKey(m_connection.display(), keysymName, true);
}

bool XTestInput::keyUp(const char *keysymName)
{
    return fakeKey(m_connection.display(), keysymName, false);
}

XTestInput::KeyRepeat XTestInput::keyRepeat() const
{
    unsigned int delay = 0;
    unsigned int interval = 0;
    XkbGetAutoRepeatRate(m_connection.display(), XkbUseCoreKbd, &delay, &interval);
    return {int(delay), int(interval)};
}

void XTestInput::setKeyRepeat(KeyRepeat repeat)
{
    ::Display *display = m_connection.display();
    XAutoRepeatOn(display);
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, unsigned(repeat.delayMs), unsigned(repeat.intervalMs));
    // Waits until the server has processed both requests, so the new rate holds on return.
    XSync(display, False);
}
