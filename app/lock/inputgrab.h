// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QFlags>
#include <QObject>
#include <QTimer>

class QWidget;
class XcbConnection;

// Holds the keyboard, and the pointer when asked, of the X display for the
// program: while they are held no other client (the window manager, a panel,
// the desktop's shortcut daemon) sees a key or a press, so their shortcuts and
// buttons do nothing. Each key still goes to the program's window that has the
// focus and each press to the program's window under the pointer, exactly as
// without the grab (X's owner_events); keys and presses meant for any other
// client go to `window`.
//
// `window` should be a window of the program that stays mapped and never takes
// the focus: X ends a grab when its window is unmapped, and the grabs are taken
// again when the window is mapped again. A grab that ends otherwise (Qt ends a
// popup's grab with an ungrab of the whole client) is taken again too. X
// reports the start and end of every keyboard grab as focus changes; until
// refused() those reports are kept from Qt, for the focus itself has not moved.
//
// On XWayland the window manager is told first that the keyboard grab is
// the program's wish (GNOME's _XWAYLAND_MAY_GRAB_KEYBOARD), once.
//
// When another client holds a device (a menu closing as it starts the
// program, a button still held), the grab is tried again for two seconds.
// When it is still refused then, or the display is no X display, refused() is
// emitted, once, and the program runs without either grab from then on.
class InputGrab : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    enum Device { Keyboard = 0x1, Pointer = 0x2 };
    Q_DECLARE_FLAGS(Devices, Device)

    InputGrab(QWidget *window, Devices devices);
    // Releases what it holds. X releases it anyway when the program ends.
    ~InputGrab() override;

    // Whether the X server granted every grab last asked for and has not been
    // seen to end one.
    bool isHeld() const { return m_held == m_devices; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // Why the devices cannot be held: "another program holds the keyboard",
    // "no X11 display", …
    void refused(const QString &reason);

private:
    void take();
    bool takeDevice(Device device);
    void allowOnXWayland(const XcbConnection &x);
    void lose(Device device);
    void refuse(const QString &reason);

    QWidget *m_window;
    const Devices m_devices;
    Devices m_held;
    QTimer m_retry;
    int m_retriesLeft = 0;
    bool m_refused = false;
    bool m_allowedOnXWayland = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(InputGrab::Devices)
