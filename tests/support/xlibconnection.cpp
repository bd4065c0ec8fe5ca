// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xlibconnection.h"

#include <QDeadlineTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>

#include <algorithm>

namespace {

// A failed request is answered by an empty reply, not by the end of the
// process, which is what Xlib's own handler does.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

// The value of the colour channel `mask` of `pixel`, scaled to 0 .. 255.
unsigned channel(unsigned long pixel, unsigned long mask)
{
    // A visual without colour masks has 0 here, for which __builtin_ctzl is undefined and the
    // division below would be by zero.
    if (!mask)
        return 0;
    const int shift = __builtin_ctzl(mask);
    // Shifts the channel down to bit 0 and scales it by its own maximum. With mask 0xF800 and
    // pixel 0x8000 the shift is 11, the value 16 of 31, and the result 16 * 255 / 31 = 131.
    return unsigned(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

// A window property as the X server holds it, of any type; no type (None)
// when the window lacks it.
struct Property {
    Atom type = None;
    int format = 0;
    // Counts items of `format` bits each, not bytes.
    unsigned long count = 0;
    XlibConnection::Reply<unsigned char> data;
};

Property readProperty(Display *display, Window window, Atom name)
{
    Property property;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // The length is given in 32-bit units, so one call reads at most 65536 * 4 = 262144 bytes.
    // AnyPropertyType accepts whatever type the property has and leaves the check to the callers.
    if (XGetWindowProperty(display, window, name, 0, 1 << 16, False, AnyPropertyType, &property.type,
                           &property.format, &property.count, &after, &data)
        != Success)
        property.type = None;
    property.data.reset(data);
    return property;
}

// XDestroyImage is a macro, so it cannot be named as a deleter itself. It frees the pixel data
// along with the XImage, which XFree would not.
struct DestroyImage {
    void operator()(XImage *image) const { XDestroyImage(image); }
};

} // namespace

void XlibConnection::Free::operator()(void *data) const
{
    if (data)
        XFree(data);
}

XlibConnection::XlibConnection(const QString &displayName)
    : m_x(XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.toLocal8Bit().constData())), m_owned(true)
{
    if (!m_x)
        return;
    // The handler is one for the whole process, not for this display alone.
    XSetErrorHandler(&ignoreError);
    m_root = WindowId(DefaultRootWindow(m_x));
    // A client answers a ping with an event sent to the root window for
    // StructureNotify (and SubstructureRedirect, which only the window manager holds).
    XSelectInput(m_x, m_root, StructureNotifyMask);
    // Waits until the server has handled the selection, so no answer sent to the root window after
    // this constructor is missed.
    XSync(m_x, False);
}

// Leaves m_owned false, the error handler as it is and the root window's event selection
// untouched, since the display belongs to other code. A null display is allowed and gives an
// invalid connection with root 0.
XlibConnection::XlibConnection(::Display *display) : m_x(display)
{
    if (m_x)
        m_root = WindowId(DefaultRootWindow(m_x));
}

XlibConnection::~XlibConnection()
{
    if (m_x && m_owned)
        XCloseDisplay(m_x);
}

// Needs a valid connection, as do the other queries that do not test m_x themselves.
QSize XlibConnection::screenSize() const
{
    return {DisplayWidth(m_x, DefaultScreen(m_x)), DisplayHeight(m_x, DefaultScreen(m_x))};
}

bool XlibConnection::hasXTest() const
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return m_x && XTestQueryExtension(m_x, &eventBase, &errorBase, &major, &minor);
}

unsigned long XlibConnection::atom(const char *name) const
{
    // False creates the atom when no client has named it yet, so a name unknown to the server
    // still gets an id.
    return XInternAtom(m_x, name, False);
}

QList<unsigned long> XlibConnection::longs(WindowId window, const char *property) const
{
    const Property value = readProperty(m_x, window, atom(property));
    if (!value.data || value.format != 32)
        return {};
    // Format 32 arrives as longs, whatever their size.
    const auto *items = reinterpret_cast<const unsigned long *>(value.data.get());
    return QList<unsigned long>(items, items + value.count);
}

std::optional<QByteArray> XlibConnection::text(WindowId window, const char *property) const
{
    const Property value = readProperty(m_x, window, atom(property));
    if (value.type == None || value.format != 8)
        return std::nullopt;
    // A property that exists with no bytes gives an empty array, not nullopt; title() relies on
    // the difference.
    return QByteArray(reinterpret_cast<const char *>(value.data.get()), qsizetype(value.count));
}

QString XlibConnection::title(WindowId window) const
{
    // An empty _NET_WM_NAME still counts as present, so WM_NAME is read only when the first is
    // missing or not 8-bit.
    if (const auto name = text(window, "_NET_WM_NAME"))
        return QString::fromUtf8(*name);
    return QString::fromLatin1(text(window, "WM_NAME").value_or(QByteArray()));
}

qint64 XlibConnection::pidOf(WindowId window) const
{
    const QList<unsigned long> pid = longs(window, "_NET_WM_PID");
    return pid.isEmpty() ? 0 : qint64(pid.front());
}

QList<XlibConnection::WindowId> XlibConnection::children(WindowId window) const
{
    Window root = None, parent = None, *list = nullptr;
    unsigned count = 0;
    const Status status = XQueryTree(m_x, window, &root, &parent, &list, &count);
    // Takes the list before the status is looked at, so each way out frees it. It is null for a
    // window without children.
    const Reply<Window> owned(list);
    QList<WindowId> children;
    if (!status)
        return children;
    children.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        children.append(WindowId(list[i]));
    return children;
}

// Climbs from parent to parent with one round trip per level. For a window inside a frame the
// result is the frame, for an unframed one the window itself. 0 means that a window on the way was
// gone.
XlibConnection::WindowId XlibConnection::topWindowOf(WindowId window) const
{
    for (;;) {
        Window root = None, parent = None, *list = nullptr;
        unsigned count = 0;
        const Status status = XQueryTree(m_x, window, &root, &parent, &list, &count);
        const Reply<Window> owned(list);
        if (!status)
            return 0;
        // The root window has no parent, so asking for the root gives the root back.
        if (parent == root || parent == None)
            return window;
        window = WindowId(parent);
    }
}

// Each round asks which child of `window` contains the point and then descends into it. The root
// itself is not in the path, so a point over the bare root gives an empty list. If a window
// vanishes on the way, the path found so far is returned.
QList<XlibConnection::WindowId> XlibConnection::windowsAt(QPoint point) const
{
    QList<WindowId> path;
    Window window = m_root;
    for (;;) {
        int x = 0, y = 0;
        Window child = None;
        if (!XTranslateCoordinates(m_x, m_root, window, point.x(), point.y(), &x, &y, &child) || child == None)
            return path;
        path.append(WindowId(child));
        window = child;
    }
}

bool XlibConnection::isViewable(WindowId window) const
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_x, window, &attributes) && attributes.map_state == IsViewable;
}

QPoint XlibConnection::origin(WindowId window) const
{
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(m_x, window, m_root, 0, 0, &x, &y, &child);
    return {x, y};
}

QRect XlibConnection::rect(WindowId window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_x, window, &attributes))
        return {};
    // The x and y in the attributes are relative to the parent, which may be the window manager's
    // frame, so the place comes from origin() instead.
    return {origin(window), QSize(attributes.width, attributes.height)};
}

QMargins XlibConnection::frameExtents(WindowId window) const
{
    // Left, right, top, bottom.
    const QList<unsigned long> extents = longs(window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4)
        return {};
    // QMargins takes left, top, right, bottom, so the middle two change places: the extents 4, 5,
    // 28, 6 become left 4, top 28, right 5, bottom 6.
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

std::vector<quint32> XlibConnection::grab(WindowId window, const QRect &area) const
{
    XWindowAttributes attributes;
    // XGetImage fails with a BadMatch error for a window that is not viewable or an area that
    // reaches outside it, so both are ruled out first. The area is relative to the window, hence
    // the rectangle at 0, 0.
    if (area.isEmpty() || !XGetWindowAttributes(m_x, window, &attributes) || attributes.map_state != IsViewable
        || !QRect(0, 0, attributes.width, attributes.height).contains(area))
        return {};
    const std::unique_ptr<XImage, DestroyImage> image(XGetImage(
        m_x, window, area.x(), area.y(), unsigned(area.width()), unsigned(area.height()), AllPlanes, ZPixmap));
    if (!image)
        return {};
    std::vector<quint32> pixels;
    pixels.reserve(size_t(area.width()) * size_t(area.height()));
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            // Going through the masks makes the result independent of the visual's depth and
            // channel order. Channels 255, 128 and 0 give 0xFF8000.
            pixels.push_back(channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8
                             | channel(pixel, image->blue_mask));
        }
    }
    return pixels;
}

QList<XlibConnection::WindowId> XlibConnection::clients() const
{
    QList<WindowId> clients;
    for (unsigned long window : longs(m_root, "_NET_CLIENT_LIST"))
        clients << WindowId(window);
    return clients;
}

QList<XlibConnection::WindowId> XlibConnection::clientsOf(qint64 pid) const
{
    QList<WindowId> clients = this->clients();
    // Asks the server once per window. A window without _NET_WM_PID reads as 0 and so belongs to
    // no real process.
    clients.removeIf([&](WindowId window) { return pidOf(window) != pid; });
    return clients;
}

XlibConnection::WindowId XlibConnection::activeWindow() const
{
    const QList<unsigned long> active = longs(m_root, "_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : WindowId(active.front());
}

bool XlibConnection::hasWindowManager() const
{
    const QList<unsigned long> check = longs(m_root, "_NET_SUPPORTING_WM_CHECK");
    if (check.size() != 1)
        return false;
    // The root's property can outlast a window manager that has ended. Its check window is gone
    // then, so this second read comes back empty.
    const QList<unsigned long> again = longs(WindowId(check.front()), "_NET_SUPPORTING_WM_CHECK");
    return again.size() == 1 && again.front() == check.front();
}

void XlibConnection::eventRead(const XEvent &) {}

bool XlibConnection::readEvents(const std::function<bool(const XEvent &)> &matches)
{
    // XPending also flushes the output buffer and takes in what the socket holds. Events that do
    // not match are consumed, so after this only eventRead() has seen them. Without `matches` the
    // whole queue is drained and the result is false.
    while (XPending(m_x)) {
        XEvent event;
        XNextEvent(m_x, &event);
        eventRead(event);
        if (matches && matches(event))
            return true;
    }
    return false;
}

bool XlibConnection::waitForEvent(const std::function<bool(const XEvent &)> &matches, int waitMs,
                               const std::function<bool()> &keepWaiting)
{
    const QDeadlineTimer deadline(waitMs);
    XFlush(m_x);
    for (;;) {
        // Reads before polling, because Xlib may already hold events in its own queue, for which
        // the socket would not become readable. As the deadline is checked afterwards, a `waitMs`
        // of 0 still makes one pass, and events that arrive during the last poll are still seen.
        if (readEvents(matches))
            return true;
        if (deadline.hasExpired() || (keepWaiting && !keepWaiting()))
            return false;
        pollfd fd{ConnectionNumber(m_x), POLLIN, 0};
        // Short slices, so that `keepWaiting` is asked often.
        poll(&fd, 1, int(qMin<qint64>(deadline.remainingTime(), 100)));
    }
}

bool XlibConnection::ping(WindowId window, int waitMs, const std::function<bool()> &keepWaiting)
{
    // The client sends the message back, as it is, to the root window; the
    // serial, in a free field, tells this answer from those to earlier pings.
    const long serial = ++m_pingSerial;
    const Atom protocols = atom("WM_PROTOCOLS");
    const Atom ping = atom("_NET_WM_PING");
    // sendProtocol() puts these two values after the atom and the time, at l[2] and l[3]; the
    // serial is therefore compared at l[3] below.
    sendProtocol(window, "_NET_WM_PING", {long(window), serial});
    return waitForEvent(
        [&](const XEvent &e) {
            return e.type == ClientMessage && e.xclient.window == m_root && e.xclient.message_type == protocols
                   && Atom(e.xclient.data.l[0]) == ping && e.xclient.data.l[3] == serial;
        },
        waitMs, keepWaiting);
}

// Creates small windows that are never mapped and waits until the window manager writes one of the
// two properties on any of them. An answer to an earlier window counts too, so all stay alive
// until the loop ends. With `waitMs` 1200 and no answer the waits are about 500, 500 and 200 ms.
bool XlibConnection::syncWithWindowManager(int waitMs)
{
    // A new window asks the window manager for its frame's estimate, which
    // it writes on the window; KWin answers no such question but marks each
    // new window with its creation time. A window manager that is still
    // starting may drop either, so each 500 ms a new window asks again.
    constexpr int askAgainMs = 500;
    const Atom answers[] = {atom("_NET_FRAME_EXTENTS"), atom("_KDE_NET_WM_USER_CREATION_TIME")};
    QList<Window> asking;
    const QDeadlineTimer deadline(waitMs);
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        const Window window = XCreateSimpleWindow(m_x, m_root, 0, 0, 1, 1, 0, 0, 0);
        // Selected before the request goes out, so that the property change that answers it is
        // reported to this connection.
        XSelectInput(m_x, window, PropertyChangeMask);
        asking.append(window);
        sendToWindowManager(WindowId(window), "_NET_REQUEST_FRAME_EXTENTS", {});
        answered = waitForEvent(
            [&](const XEvent &e) {
                return e.type == PropertyNotify && asking.contains(e.xproperty.window)
                       && std::find(std::begin(answers), std::end(answers), e.xproperty.atom) != std::end(answers);
            },
            int(qMin<qint64>(deadline.remainingTime(), askAgainMs)));
    }
    // The windows go whether or not an answer came; the sync then waits until the server has
    // handled their removal.
    for (const Window window : std::as_const(asking))
        XDestroyWindow(m_x, window);
    XSync(m_x, False);
    return answered;
}

// The message names `window` but is sent to the root window, with the masks under which a window
// manager listens there. `data` may hold at most five values; those not given stay 0.
void XlibConnection::sendToWindowManager(WindowId window, const char *type, std::initializer_list<long> data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(m_x, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_x);
}

void XlibConnection::sendProtocol(WindowId window, const char *protocol, std::initializer_list<long> data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(atom(protocol));
    event.xclient.data.l[1] = CurrentTime;
    // Two of the five longs are taken by the atom and the time, so `data` may hold at most three
    // values.
    std::copy(data.begin(), data.end(), event.xclient.data.l + 2);
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client selected.
    XSendEvent(m_x, window, False, NoEventMask, &event);
    XFlush(m_x);
}
