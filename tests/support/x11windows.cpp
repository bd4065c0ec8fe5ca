// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11windows.h"

#include "xlibconnection.h"

#include <QGuiApplication>

namespace {

// Wraps Qt's display without owning it, so each caller's short-lived connection leaves it open
// when it ends. On a platform other than X11 the interface is null and the connection is not
// valid. XlibConnection cannot be copied; the returned temporary is built in place.
XlibConnection programConnection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return XlibConnection(x11 ? x11->display() : nullptr);
}

} // namespace

QList<quintptr> X11Windows::stacking()
{
    const XlibConnection connection = programConnection();
    QList<quintptr> windows;
    if (!connection.isValid())
        return windows;
    for (const unsigned long window : connection.longs(connection.root(), "_NET_CLIENT_LIST_STACKING"))
        windows.append(quintptr(window));
    return windows;
}

bool X11Windows::isAbove(quintptr upper, quintptr lower)
{
    // One listing serves both lookups, so the two positions belong to the same moment. With the
    // stack 7, 9, 4, isAbove(4, 7) compares 2 > 0 and is true; an unlisted window has index -1.
    const QList<quintptr> stack = stacking();
    const qsizetype u = stack.indexOf(upper), l = stack.indexOf(lower);
    return u >= 0 && l >= 0 && u > l;
}

quintptr X11Windows::windowAt(QPoint globalPoint)
{
    const XlibConnection connection = programConnection();
    if (!connection.isValid())
        return 0;
    const QList<XlibConnection::WindowId> path = connection.windowsAt(globalPoint);
    // The path runs inwards from the root's child; over the bare root it is empty.
    return path.isEmpty() ? 0 : quintptr(path.last());
}

QPoint X11Windows::windowOrigin(quintptr window)
{
    const XlibConnection connection = programConnection();
    return connection.isValid() ? connection.origin(XlibConnection::WindowId(window)) : QPoint();
}

std::optional<QByteArray> X11Windows::textProperty(quintptr window, const char *property)
{
    const XlibConnection connection = programConnection();
    if (!connection.isValid())
        return std::nullopt;
    return connection.text(XlibConnection::WindowId(window), property);
}
