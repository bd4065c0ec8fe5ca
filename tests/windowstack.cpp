/*
 * Takes a fresh copy of the list from the X server on each call and keeps nothing between calls,
 * so a test that waits for a restack can simply ask again.
 */
#include "windowstack.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

QList<quintptr> WindowStack::clients()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    ::Display *display = x11->display();
    const Atom property = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    QList<quintptr> windows;
    // The length limit counts 32-bit units, so up to 4096 windows are read; a longer list would
    // lose its end, the windows stacked highest.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4096, False, XA_WINDOW, &type,
                           &format, &count, &remaining, &data)
            == Success
        && type == XA_WINDOW && format == 32) {
        // Format 32 arrives as longs, whatever their size.
        const auto *ids = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            windows.append(quintptr(ids[i]));
    }
    // Xlib allocates a buffer even for an empty property, so freeing it does not depend on the
    // check above.
    if (data)
        XFree(data);
    return windows;
}

bool WindowStack::isAbove(quintptr upper, quintptr lower)
{
    const QList<quintptr> stack = clients();
    const qsizetype u = stack.indexOf(upper), l = stack.indexOf(lower);
    // A missing window has index -1. Without the test of l, a listed window at index 0 would count
    // as above one that is not listed.
    return u >= 0 && l >= 0 && u > l;
}
