// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QtGlobal>

#include <optional>

// What the X server and the window manager hold of the display's client
// windows, read through the program's own X connection (Qt's). The X headers
// stay out of this header: their macros clash with Qt's names.
class X11Windows {
public:
    // The client windows from bottom to top, from the root window's
    // _NET_CLIENT_LIST_STACKING; empty without an X display or a window manager
    // that keeps the list.
    static QList<quintptr> stacking();

    // Whether `upper` is stacked above `lower`; false when either is not listed.
    static bool isAbove(quintptr upper, quintptr lower);

    // The innermost window at `globalPoint` as the X server finds it for a
    // press there: mapped windows, their stacking and their shapes count; 0
    // without an X display.
    static quintptr windowAt(QPoint globalPoint);

    // Where the X server has `window` now, in screen coordinates. A window
    // manager moving a window tells the program only when the move ends.
    static QPoint windowOrigin(quintptr window);

    // The bytes of the text property `property` ("_NET_WM_NAME", "WM_NAME") of
    // `window`; none when the window lacks it.
    static std::optional<QByteArray> textProperty(quintptr window, const char *property);
};
