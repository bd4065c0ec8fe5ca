#pragma once

#include <QList>
#include <QtGlobal>

// The window manager's stacking of the X display's client windows, read from
// the root window's _NET_CLIENT_LIST_STACKING. The X headers stay out of this
// header: their macros clash with Qt's names.
class WindowStack {
public:
    // The client windows from bottom to top; empty without an X display or a
    // window manager that keeps the list.
    static QList<quintptr> clients();

    // Whether `upper` is stacked above `lower`; false when either is not listed.
    static bool isAbove(quintptr upper, quintptr lower);
};
