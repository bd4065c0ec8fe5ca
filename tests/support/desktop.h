// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "xlibconnection.h"

#include <QMargins>
#include <QRect>
#include <QString>

#include <memory>

class XTestInput;

// The X display as the monkey and the start benchmark see and drive it from
// outside the program: the state of a client window as its client and the
// window manager left it, the windows of the root that show, the close box's
// request, and input through XTEST.
class Desktop : public XlibConnection {
public:
    struct WindowState {
        bool exists = false;
        bool viewable = false;
        QRect rect;                  // the client area, in screen coordinates
        QString title;
        bool frameless = false;      // asks the window manager for no decorations
        bool takesFocus = true;      // its WM_HINTS do not refuse the input focus
        WindowId transientFor = 0;
        bool modal = false;
        bool fullscreen = false;
        // What the window manager did to it: rolled up to its title bar,
        // minimised, maximised in either direction.
        bool shaded = false;
        bool hidden = false;
        bool maximised = false;
        QMargins frame;              // the window manager's frame around the client area
    };

    // A window of the root's that shows: a client's frame, a client without
    // one, or a window that bypasses the window manager (a menu, a popup).
    struct TopLevel {
        WindowId window = 0;
        qint64 pid = 0;              // its _NET_WM_PID or that of a window in it; 0: none
        QString title;               // the first title met in it
        bool overrideRedirect = false;
        QRect rect;
    };

    // The display named by DISPLAY, with XTEST; none, with the reason in `why`, otherwise.
    static std::unique_ptr<Desktop> open(QString &why);
    ~Desktop() override;

    // Pointer and keyboard input on this connection: a press it checks under
    // a server grab reaches the window it checked.
    XTestInput &input() const { return *m_input; }

    WindowState state(WindowId window) const;
    // Whether `window` is viewable and not in full-screen state, as state()
    // tells, in two round trips: for polling while other windows of the
    // program (a full-screen one) are listed before it.
    bool isShownNormally(WindowId window) const;
    // The window that has the X server's input focus, where keys go; 0: none.
    WindowId inputFocus() const;
    // The root's windows that show now, bottom to top.
    QList<TopLevel> shownTopLevels() const;

    // Asks `window` to close itself (WM_DELETE_WINDOW), as a close box would.
    void askToClose(WindowId window);

    // Writes the picture of `window` as a binary PPM file.
    bool savePicture(WindowId window, const QString &path) const;

private:
    Desktop();
    // The _NET_WM_PID of `window` or, for a frame, of the first window in it
    // that has one; 0 when none has one. `title`: the first title met.
    qint64 pidWithin(WindowId window, QString &title) const;

    std::unique_ptr<XTestInput> m_input;
};
