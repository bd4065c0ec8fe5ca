#include "desktop.h"

#include <QElapsedTimer>
#include <QFile>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "windowmanagerping.h"

#include <poll.h>

#include <vector>

namespace {

// Windows come and go between a listing and a query of them: a failed request
// is answered by an empty reply, not by the end of the process, which is what
// Xlib's own handler does.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

// The value of the colour channel `mask` of `pixel`, scaled to 0 .. 255.
unsigned channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    const int shift = __builtin_ctzl(mask);
    return unsigned(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

// The motif hints' flag saying that the decorations field is set.
constexpr unsigned long motifDecorationsFlag = 2;

} // namespace

struct Desktop::Connection {
    Display *x = nullptr;
    Window root = 0;
    Window own = 0;   // the monkey's own window, never shown: the window manager round trip
    quint32 pingSerial = 0;

    Atom atom(const char *name) const { return XInternAtom(x, name, False); }

    // A property of 32-bit items (Xlib hands them over as longs).
    std::vector<unsigned long> longs(Window window, Atom property, Atom type) const
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::vector<unsigned long> items;
        if (XGetWindowProperty(x, window, property, 0, 1 << 16, False, type, &actualType, &format, &count, &after,
                               &data) == Success && data && format == 32) {
            const auto *values = reinterpret_cast<const unsigned long *>(data);
            items.assign(values, values + count);
        }
        if (data)
            XFree(data);
        return items;
    }

    std::optional<QByteArray> text(Window window, Atom property, Atom type) const
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::optional<QByteArray> result;
        if (XGetWindowProperty(x, window, property, 0, 1 << 16, False, type, &actualType, &format, &count, &after,
                               &data) == Success && actualType != None && format == 8)
            result = QByteArray(reinterpret_cast<const char *>(data), int(count));
        if (data)
            XFree(data);
        return result;
    }

    // Waits for an event that `matches`; false after `timeoutMs` or once
    // `keepWaiting` says no. Other events are dropped.
    bool waitFor(const std::function<bool(const XEvent &)> &matches, int timeoutMs,
                 const std::function<bool()> &keepWaiting = {})
    {
        QElapsedTimer clock;
        clock.start();
        XFlush(x);
        for (;;) {
            while (XPending(x)) {
                XEvent event;
                XNextEvent(x, &event);
                if (matches(event))
                    return true;
            }
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0 || (keepWaiting && !keepWaiting()))
                return false;
            pollfd fd{ConnectionNumber(x), POLLIN, 0};
            // Short slices, so that `keepWaiting` is asked often.
            poll(&fd, 1, int(qMin<qint64>(left, 100)));
        }
    }

    // The _NET_WM_PID of `window` or, for a frame, of the first window in it
    // that has one; 0 when none has one. `title`: the first title met.
    qint64 pidWithin(Window window, QString &title) const
    {
        if (title.isEmpty()) {
            const auto name = text(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
            title = name ? QString::fromUtf8(*name)
                         : QString::fromLatin1(text(window, XA_WM_NAME, XA_STRING).value_or(QByteArray()));
        }
        const auto pid = longs(window, atom("_NET_WM_PID"), XA_CARDINAL);
        if (!pid.empty())
            return qint64(pid.front());
        Window rootReturn = 0, parent = 0;
        Window *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x, window, &rootReturn, &parent, &children, &count))
            return 0;
        qint64 found = 0;
        for (unsigned i = 0; i < count && !found; ++i)
            found = pidWithin(children[i], title);
        if (children)
            XFree(children);
        return found;
    }

    Window clientAt(QPoint point, const QList<WindowId> &windows) const
    {
        Window window = root;
        for (;;) {
            int x1 = 0, y1 = 0;
            Window child = 0;
            if (!XTranslateCoordinates(x, root, window, point.x(), point.y(), &x1, &y1, &child) || !child)
                return 0;
            if (windows.contains(child))
                return child;
            window = child;
        }
    }
};

Desktop::Desktop(std::unique_ptr<Connection> connection) : m_x(std::move(connection)) {}

Desktop::~Desktop()
{
    XDestroyWindow(m_x->x, m_x->own);
    XCloseDisplay(m_x->x);
}

std::unique_ptr<Desktop> Desktop::open(QString &why)
{
    auto connection = std::make_unique<Connection>();
    connection->x = XOpenDisplay(nullptr);
    if (!connection->x) {
        why = QStringLiteral("no X display (DISPLAY is \"%1\")").arg(qEnvironmentVariable("DISPLAY"));
        return {};
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(connection->x, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(connection->x);
        why = QStringLiteral("the X display has no XTEST extension");
        return {};
    }
    XSetErrorHandler(&ignoreError);
    Display *x = connection->x;
    connection->root = DefaultRootWindow(x);
    // A client answers a ping with an event sent to the root window for
    // StructureNotify (and SubstructureRedirect, which only the window manager holds).
    XSelectInput(x, connection->root, StructureNotifyMask);
    connection->own = XCreateSimpleWindow(x, connection->root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(x, connection->own, PropertyChangeMask);
    XSync(x, False);
    return std::unique_ptr<Desktop>(new Desktop(std::move(connection)));
}

Display *Desktop::display() const
{
    return m_x->x;
}

QRect Desktop::screen() const
{
    return QRect(0, 0, DisplayWidth(m_x->x, DefaultScreen(m_x->x)), DisplayHeight(m_x->x, DefaultScreen(m_x->x)));
}

bool Desktop::hasWindowManager() const
{
    const auto check = m_x->longs(m_x->root, m_x->atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    if (check.empty())
        return false;
    // The check window names itself too while the window manager lives.
    const auto again = m_x->longs(check.front(), m_x->atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    return !again.empty() && again.front() == check.front();
}

QList<Desktop::WindowId> Desktop::clientsOf(qint64 pid) const
{
    QList<WindowId> clients;
    const Atom pidAtom = m_x->atom("_NET_WM_PID");
    for (unsigned long window : m_x->longs(m_x->root, m_x->atom("_NET_CLIENT_LIST"), XA_WINDOW)) {
        const auto owner = m_x->longs(window, pidAtom, XA_CARDINAL);
        if (!owner.empty() && qint64(owner.front()) == pid)
            clients.append(window);
    }
    return clients;
}

Desktop::WindowState Desktop::state(WindowId window) const
{
    WindowState state;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_x->x, window, &attributes))
        return state;
    state.exists = true;
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(m_x->x, window, m_x->root, 0, 0, &left, &top, &child);
    state.viewable = attributes.map_state == IsViewable;
    state.rect = QRect(left, top, attributes.width, attributes.height);
    const auto name = m_x->text(window, m_x->atom("_NET_WM_NAME"), m_x->atom("UTF8_STRING"));
    state.title = name ? QString::fromUtf8(*name)
                       : QString::fromLatin1(m_x->text(window, XA_WM_NAME, XA_STRING).value_or(QByteArray()));
    const auto hints = m_x->longs(window, m_x->atom("_MOTIF_WM_HINTS"), AnyPropertyType);
    state.frameless = hints.size() >= 3 && (hints[0] & motifDecorationsFlag) && hints[2] == 0;
    if (XWMHints *hints = XGetWMHints(m_x->x, window)) {
        state.takesFocus = !(hints->flags & InputHint) || hints->input;
        XFree(hints);
    }
    Window transientFor = 0;
    if (XGetTransientForHint(m_x->x, window, &transientFor))
        state.transientFor = transientFor;
    const Atom modal = m_x->atom("_NET_WM_STATE_MODAL");
    const Atom fullscreen = m_x->atom("_NET_WM_STATE_FULLSCREEN");
    const Atom shaded = m_x->atom("_NET_WM_STATE_SHADED");
    const Atom hidden = m_x->atom("_NET_WM_STATE_HIDDEN");
    const Atom maximisedVertically = m_x->atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const Atom maximisedHorizontally = m_x->atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    for (unsigned long item : m_x->longs(window, m_x->atom("_NET_WM_STATE"), XA_ATOM)) {
        state.modal = state.modal || item == modal;
        state.fullscreen = state.fullscreen || item == fullscreen;
        state.shaded = state.shaded || item == shaded;
        state.hidden = state.hidden || item == hidden;
        state.maximised = state.maximised || item == maximisedVertically || item == maximisedHorizontally;
    }
    // Left, right, top, bottom.
    const auto extents = m_x->longs(window, m_x->atom("_NET_FRAME_EXTENTS"), XA_CARDINAL);
    if (extents.size() == 4)
        state.frame = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    return state;
}

bool Desktop::isShownNormally(WindowId window) const
{
    const Atom fullscreen = m_x->atom("_NET_WM_STATE_FULLSCREEN");
    for (unsigned long item : m_x->longs(window, m_x->atom("_NET_WM_STATE"), XA_ATOM)) {
        if (item == fullscreen)
            return false;
    }
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_x->x, window, &attributes) && attributes.map_state == IsViewable;
}

Desktop::WindowId Desktop::activeWindow() const
{
    const auto active = m_x->longs(m_x->root, m_x->atom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    return active.empty() ? 0 : active.front();
}

Desktop::WindowId Desktop::inputFocus() const
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_x->x, &focus, &revertTo);
    return focus == PointerRoot ? 0 : focus;
}

qint64 Desktop::pidOf(WindowId window) const
{
    const auto pid = m_x->longs(window, m_x->atom("_NET_WM_PID"), XA_CARDINAL);
    return pid.empty() ? 0 : qint64(pid.front());
}

QList<Desktop::TopLevel> Desktop::shownTopLevels() const
{
    QList<TopLevel> shown;
    Window rootReturn = 0, parent = 0;
    Window *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_x->x, m_x->root, &rootReturn, &parent, &children, &count))
        return shown;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_x->x, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        TopLevel window;
        window.window = children[i];
        window.pid = m_x->pidWithin(children[i], window.title);
        window.overrideRedirect = attributes.override_redirect;
        window.rect = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
        shown.append(window);
    }
    if (children)
        XFree(children);
    return shown;
}

std::optional<qint64> Desktop::ping(WindowId window, int timeoutMs, const std::function<bool()> &keepWaiting)
{
    const WindowManagerPing ping(m_x->x, window, long(++m_x->pingSerial));
    QElapsedTimer clock;
    clock.start();
    ping.send();
    if (!m_x->waitFor([&](const XEvent &e) { return ping.isAnswer(e); }, timeoutMs, keepWaiting))
        return std::nullopt;
    return clock.nsecsElapsed();
}

bool Desktop::syncWithWindowManager(int timeoutMs)
{
    const Atom extents = m_x->atom("_NET_FRAME_EXTENTS");
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_x->own;
    event.xclient.message_type = m_x->atom("_NET_REQUEST_FRAME_EXTENTS");
    event.xclient.format = 32;
    XSendEvent(m_x->x, m_x->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    return m_x->waitFor(
        [&](const XEvent &e) {
            return e.type == PropertyNotify && e.xproperty.window == m_x->own && e.xproperty.atom == extents;
        },
        timeoutMs);
}

void Desktop::askToClose(WindowId window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_x->atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(m_x->atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_x->x, window, False, NoEventMask, &event);
    XFlush(m_x->x);
}

Desktop::WindowId Desktop::pressAt(QPoint point, int button, const QList<WindowId> &windows)
{
    XGrabServer(m_x->x);
    XTestFakeMotionEvent(m_x->x, -1, point.x(), point.y(), CurrentTime);
    const Window hit = m_x->clientAt(point, windows);
    if (hit)
        XTestFakeButtonEvent(m_x->x, unsigned(button), True, CurrentTime);
    XUngrabServer(m_x->x);
    XFlush(m_x->x);
    return hit;
}

void Desktop::press(QPoint point, int button)
{
    XTestFakeMotionEvent(m_x->x, -1, point.x(), point.y(), CurrentTime);
    XTestFakeButtonEvent(m_x->x, unsigned(button), True, CurrentTime);
    XFlush(m_x->x);
}

void Desktop::release(int button)
{
    XTestFakeButtonEvent(m_x->x, unsigned(button), False, CurrentTime);
    XFlush(m_x->x);
}

void Desktop::moveTo(QPoint point)
{
    XTestFakeMotionEvent(m_x->x, -1, point.x(), point.y(), CurrentTime);
    XFlush(m_x->x);
}

std::vector<quint32> Desktop::grab(WindowId window, const QRect &area) const
{
    XWindowAttributes attributes;
    if (area.isEmpty() || !XGetWindowAttributes(m_x->x, window, &attributes) || attributes.map_state != IsViewable
        || !QRect(0, 0, attributes.width, attributes.height).contains(area))
        return {};
    XImage *image = XGetImage(m_x->x, window, area.x(), area.y(), unsigned(area.width()), unsigned(area.height()),
                              AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<quint32> pixels;
    pixels.reserve(size_t(area.width()) * size_t(area.height()));
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back(channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8
                             | channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool Desktop::savePicture(WindowId window, const QString &path) const
{
    const WindowState shown = state(window);
    const std::vector<quint32> pixels = grab(window, QRect(QPoint(0, 0), shown.rect.size()));
    if (pixels.empty())
        return false;
    QByteArray ppm = QByteArrayLiteral("P6\n") + QByteArray::number(shown.rect.width()) + ' '
                     + QByteArray::number(shown.rect.height()) + QByteArrayLiteral("\n255\n");
    ppm.reserve(ppm.size() + qsizetype(pixels.size()) * 3);
    for (const quint32 pixel : pixels) {
        ppm += char(pixel >> 16);
        ppm += char(pixel >> 8);
        ppm += char(pixel);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ppm) == ppm.size();
}
