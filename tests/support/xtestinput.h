// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPoint>

#include <memory>

class XlibConnection;

// Real input for window tests through the X server's XTEST extension: the events
// pass the window manager and reach the program exactly as a user's would, so
// focus, window shapes, stacking and window moves take part. Points are screen
// coordinates (a device pixel ratio of 1). The X headers stay out of this header:
// their macros clash with Qt's names.
class XTestInput {
public:
    enum Button { Left = 1, Middle = 2, Right = 3, WheelUp = 4, WheelDown = 5 };

    // On a connection of its own to the display named `displayName`, or DISPLAY's.
    explicit XTestInput(const char *displayName = nullptr);
    // On `connection`, which outlives it.
    explicit XTestInput(XlibConnection &connection);
    ~XTestInput();

    // False when there is no X display or it lacks the XTEST extension.
    bool isValid() const;

    void moveTo(QPoint screenPoint);
    void press(Button button);
    void release(Button button);
    // Moves there, presses and releases.
    void click(QPoint screenPoint, Button button = Left);
    // Presses `button` at `screenPoint` only when one of `windows` is on the
    // way down to the window under it there (a client's area, not the window
    // manager's decorations nor the root window). The check and the press
    // happen with the server grabbed, so no window can move between them.
    // The window pressed, or 0.
    quint32 pressAt(QPoint screenPoint, Button button, const QList<quint32> &windows);

    // The space bar, or a letter key for 'a' .. 'z'.
    void keyPress(char key);
    void keyRelease(char key);
    // Presses and releases the key of the keysym named `keysymName` ("a",
    // "dead_circumflex") in the server's keyboard layout, with Shift held when
    // the keysym is on the key's second level. The layout is the one the server
    // had when this object was made. False when no key has the keysym.
    bool type(const char *keysymName);
    // Presses, or releases, the key of the keysym named `keysymName`
    // ("Alt_L", "F4") alone, as a chord is played: its keys pressed in turn,
    // then released in the reverse order. False when no key has the keysym.
    bool keyDown(const char *keysymName);
    bool keyUp(const char *keysymName);

    // How the X server repeats a held key (XKB's repeat control, which holds
    // for XTEST's keys too): after `delayMs`, every `intervalMs`.
    struct KeyRepeat {
        int delayMs;
        int intervalMs;
    };
    KeyRepeat keyRepeat() const;
    // Sets it, with the repeat switched on.
    void setKeyRepeat(KeyRepeat repeat);

private:
    std::unique_ptr<XlibConnection> m_own;
    XlibConnection &m_connection;
};
