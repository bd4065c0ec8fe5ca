#include "x11windows.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

::Display *programDisplay()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

QList<quintptr> X11Windows::stacking()
{
    ::Display *display = programDisplay();
    if (!display)
        return {};
    const Atom property = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    QList<quintptr> windows;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4096, False, XA_WINDOW, &type,
                           &format, &count, &remaining, &data)
            == Success
        && type == XA_WINDOW && format == 32) {
        // Format 32 arrives as longs, whatever their size.
        const auto *ids = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            windows.append(quintptr(ids[i]));
    }
    if (data)
        XFree(data);
    return windows;
}

bool X11Windows::isAbove(quintptr upper, quintptr lower)
{
    const QList<quintptr> stack = stacking();
    const qsizetype u = stack.indexOf(upper), l = stack.indexOf(lower);
    return u >= 0 && l >= 0 && u > l;
}

quintptr X11Windows::windowAt(QPoint globalPoint)
{
    ::Display *display = programDisplay();
    if (!display)
        return 0;
    const Window root = DefaultRootWindow(display);
    Window window = root;
    Window child = None;
    int x = 0, y = 0;
    while (XTranslateCoordinates(display, root, window, globalPoint.x(), globalPoint.y(), &x, &y, &child)
           && child != None)
        window = child;
    return window == root ? 0 : quintptr(window);
}

std::optional<QByteArray> X11Windows::textProperty(quintptr window, const char *property)
{
    ::Display *display = programDisplay();
    if (!display)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    std::optional<QByteArray> text;
    if (XGetWindowProperty(display, Window(window), XInternAtom(display, property, False), 0, 65536, False,
                           AnyPropertyType, &type, &format, &count, &remaining, &data)
            == Success
        && type != None && format == 8)
        text = QByteArray(reinterpret_cast<const char *>(data), qsizetype(count));
    if (data)
        XFree(data);
    return text;
}
