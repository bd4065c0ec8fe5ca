#include "desktopprobe.h"

#include <QDeadlineTimer>
#include <QSize>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "windowmanagerping.h"

#include <poll.h>

#include <algorithm>
#include <optional>

namespace {



// Windows come and go between a listing and a query of them: a failed request
// gets an empty answer instead of ending the test, as Xlib's own handler would.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

DesktopProbe::DesktopProbe(const QString &displayName) : m_x(XOpenDisplay(displayName.toLocal8Bit().constData()))
{
    if (!m_x)
        return;
    XSetErrorHandler(&ignoreError);
    m_root = DefaultRootWindow(m_x);
    // A ping's answer comes to the root window, for StructureNotify.
    XSelectInput(m_x, m_root, StructureNotifyMask);
    XSync(m_x, False);
}

DesktopProbe::~DesktopProbe()
{
    if (!m_x)
        return;
    XCloseDisplay(m_x);
}

template<typename Match>
bool DesktopProbe::readEvents(Match matches)
{
    bool matched = false;
    while (!matched && XPending(m_x)) {
        XEvent event;
        XNextEvent(m_x, &event);
        if (event.type == PropertyNotify) {
            const auto key = qMakePair(quint32(event.xproperty.window), event.xproperty.atom);
            if (m_changes.contains(key))
                ++m_changes[key];
        }
        if (m_recording)
            followStacking(event);
        matched = matches(event);
    }
    return matched;
}

// Waits for an event that `matches`; false after the time out.
template<typename Match>
bool DesktopProbe::waitForEvent(Match matches, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    XFlush(m_x);
    while (!deadline.hasExpired()) {
        if (readEvents(matches))
            return true;
        pollfd fd {ConnectionNumber(m_x), POLLIN, 0};
        poll(&fd, 1, int(qMin<qint64>(deadline.remainingTime(), 100)));
    }
    return false;
}

unsigned long DesktopProbe::atom(const char *name) const
{
    return XInternAtom(m_x, name, False);
}

QList<unsigned long> DesktopProbe::longs(unsigned long window, const char *property) const
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QList<unsigned long> items;
    if (XGetWindowProperty(m_x, window, atom(property), 0, 4096, False, AnyPropertyType, &type, &format, &count,
                           &after, &data)
            == Success
        && data && format == 32) {
        // Format 32 arrives as longs, whatever their size.
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        items = QList<unsigned long>(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

QSize DesktopProbe::screenSize() const
{
    return {DisplayWidth(m_x, DefaultScreen(m_x)), DisplayHeight(m_x, DefaultScreen(m_x))};
}

QList<quint32> DesktopProbe::clients() const
{
    QList<quint32> clients;
    for (unsigned long window : longs(m_root, "_NET_CLIENT_LIST"))
        clients << quint32(window);
    return clients;
}

QList<quint32> DesktopProbe::clientsOf(qint64 pid) const
{
    QList<quint32> clients;
    for (quint32 window : this->clients()) {
        if (pidOf(window) == pid)
            clients << window;
    }
    return clients;
}

bool DesktopProbe::isViewable(quint32 window) const
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_x, window, &attributes) && attributes.map_state == IsViewable;
}

QRect DesktopProbe::rect(quint32 window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_x, window, &attributes))
        return {};
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(m_x, window, m_root, 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

QMargins DesktopProbe::frameExtents(quint32 window) const
{
    const QList<unsigned long> extents = longs(window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4)
        return {};
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

QByteArray DesktopProbe::role(quint32 window) const
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QByteArray role;
    if (XGetWindowProperty(m_x, window, atom("WM_WINDOW_ROLE"), 0, 256, False, AnyPropertyType, &type, &format,
                           &count, &after, &data)
            == Success
        && data && format == 8)
        role = QByteArray(reinterpret_cast<const char *>(data), int(count));
    if (data)
        XFree(data);
    return role;
}

qint64 DesktopProbe::pidOf(quint32 window) const
{
    const QList<unsigned long> pid = longs(window, "_NET_WM_PID");
    return pid.isEmpty() ? 0 : qint64(pid.front());
}

quint32 DesktopProbe::activeWindow() const
{
    const QList<unsigned long> active = longs(m_root, "_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : quint32(active.front());
}

int DesktopProbe::currentDesktop() const
{
    const QList<unsigned long> desktop = longs(m_root, "_NET_CURRENT_DESKTOP");
    return desktop.isEmpty() ? -1 : int(desktop.front());
}

bool DesktopProbe::showingDesktop() const
{
    const QList<unsigned long> showing = longs(m_root, "_NET_SHOWING_DESKTOP");
    return !showing.isEmpty() && showing.front() != 0;
}

QList<quint32> DesktopProbe::shownTopWindows() const
{
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    QList<quint32> shown;
    if (XQueryTree(m_x, m_root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            if (isViewable(quint32(children[i])))
                shown << quint32(children[i]);
        }
    }
    if (children)
        XFree(children);
    return shown;
}

void DesktopProbe::recordStackings()
{
    XSelectInput(m_x, m_root, StructureNotifyMask | SubstructureNotifyMask);
    // What came before the selection is read first: the tree is the stack
    // from then on.
    XSync(m_x, False);
    readEvents([](const XEvent &) { return false; });
    m_stack.clear();
    m_mapped.clear();
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_x, m_root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            m_stack << quint32(children[i]);
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_x, children[i], &attributes) && attributes.map_state != IsUnmapped)
                m_mapped << quint32(children[i]);
        }
    }
    if (children)
        XFree(children);
    m_stackings.clear();
    m_recording = true;
}

QList<QList<quint32>> DesktopProbe::stackings()
{
    XSync(m_x, False);
    readEvents([](const XEvent &) { return false; });
    return m_stackings;
}

void DesktopProbe::stopRecordingStackings()
{
    m_recording = false;
    XSelectInput(m_x, m_root, StructureNotifyMask);
    XSync(m_x, False);
}

void DesktopProbe::followStacking(const XEvent &event)
{
    // Only the reports of the root's children change its stack: X places a
    // new or reparented child on top, and a restacked one right above the
    // sibling named (at the bottom for none).
    const auto place = [&](quint32 window, std::optional<quint32> above) {
        m_stack.removeAll(window);
        if (!above)
            m_stack.append(window);
        else
            m_stack.insert(*above ? m_stack.indexOf(*above) + 1 : 0, window);
    };
    switch (event.type) {
    case CreateNotify:
        if (event.xcreatewindow.parent != m_root)
            return;
        place(quint32(event.xcreatewindow.window), std::nullopt);
        break;
    case ReparentNotify:
        if (event.xreparent.parent == m_root) {
            place(quint32(event.xreparent.window), std::nullopt);
        } else if (event.xreparent.event == m_root) {
            m_stack.removeAll(quint32(event.xreparent.window));
            m_mapped.remove(quint32(event.xreparent.window));
        }
        break;
    case DestroyNotify:
        if (event.xdestroywindow.event != m_root)
            return;
        m_stack.removeAll(quint32(event.xdestroywindow.window));
        m_mapped.remove(quint32(event.xdestroywindow.window));
        break;
    case MapNotify:
        if (event.xmap.event != m_root)
            return;
        m_mapped << quint32(event.xmap.window);
        break;
    case UnmapNotify:
        if (event.xunmap.event != m_root)
            return;
        m_mapped.remove(quint32(event.xunmap.window));
        break;
    case ConfigureNotify:
        if (event.xconfigure.event != m_root || event.xconfigure.window == m_root)
            return;
        place(quint32(event.xconfigure.window), quint32(event.xconfigure.above));
        break;
    case CirculateNotify:
        if (event.xcirculate.event != m_root)
            return;
        place(quint32(event.xcirculate.window),
              event.xcirculate.place == PlaceOnTop ? std::nullopt : std::optional<quint32>(0));
        break;
    default:
        return;
    }
    QList<quint32> shown;
    for (const quint32 window : std::as_const(m_stack)) {
        if (m_mapped.contains(window))
            shown << window;
    }
    if (m_stackings.isEmpty() || m_stackings.last() != shown)
        m_stackings << shown;
}

quint32 DesktopProbe::topWindowOf(quint32 window) const
{
    for (;;) {
        Window root = 0, parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_x, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            return window;
        window = quint32(parent);
    }
}

void DesktopProbe::watchProperty(quint32 window, const char *property)
{
    // Added to what the probe hears of the window already: the root's
    // structure events carry the answers to pings.
    XWindowAttributes attributes;
    const long mask = XGetWindowAttributes(m_x, window, &attributes) ? attributes.your_event_mask : 0;
    XSelectInput(m_x, window, mask | PropertyChangeMask);
    m_changes.insert(qMakePair(window, atom(property)), 0);
    XSync(m_x, False);
}

int DesktopProbe::changesOf(quint32 window, const char *property)
{
    readEvents([](const XEvent &) { return false; });
    return m_changes.value(qMakePair(window, atom(property)));
}

bool DesktopProbe::syncWithWindowManager(int waitMs)
{
    // A new window asks the window manager for its frame's estimate, which
    // it writes on the window; KWin answers no such question but marks each
    // new window with its creation time. A window manager that is still
    // starting may drop either, so each 500 ms a new window asks again.
    constexpr int askAgainMs = 500;
    const Atom answers[] = {atom("_NET_FRAME_EXTENTS"), atom("_KDE_NET_WM_USER_CREATION_TIME")};
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.message_type = atom("_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    QList<Window> asking;
    const QDeadlineTimer deadline(waitMs);
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        const Window window = XCreateSimpleWindow(m_x, m_root, 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(m_x, window, PropertyChangeMask);
        asking.append(window);
        request.xclient.window = window;
        XSendEvent(m_x, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
        answered = waitForEvent(
            [&](const XEvent &e) {
                return e.type == PropertyNotify && asking.contains(e.xproperty.window)
                       && std::find(std::begin(answers), std::end(answers), e.xproperty.atom) != std::end(answers);
            },
            int(qMin<qint64>(deadline.remainingTime(), askAgainMs)));
    }
    for (const Window window : asking)
        XDestroyWindow(m_x, window);
    XSync(m_x, False);
    return answered;
}

bool DesktopProbe::hasWindowManager() const
{
    return longs(m_root, "_NET_SUPPORTING_WM_CHECK").size() == 1;
}

bool DesktopProbe::ping(quint32 window)
{
    const WindowManagerPing ping(m_x, window, ++m_pingSerial);
    ping.send();
    return waitForEvent([&](const XEvent &e) { return ping.isAnswer(e); });
}

void DesktopProbe::sendToWindowManager(unsigned long window, const char *type, long value)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = value;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_x, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_x);
}

void DesktopProbe::sendToWindowManager(unsigned long window, const char *type, std::initializer_list<long> data)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(m_x, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_x);
}

void DesktopProbe::showDesktop()
{
    sendToWindowManager(m_root, "_NET_SHOWING_DESKTOP", 1);
}

void DesktopProbe::iconify(quint32 window)
{
    sendToWindowManager(window, "WM_CHANGE_STATE", {IconicState});
}

void DesktopProbe::addState(quint32 window, const char *state)
{
    constexpr long add = 1;
    constexpr long pagerSource = 2;
    sendToWindowManager(window, "_NET_WM_STATE", {add, long(atom(state)), 0, pagerSource});
}

void DesktopProbe::deleteProperty(quint32 window, const char *property)
{
    XDeleteProperty(m_x, window, atom(property));
    XSync(m_x, False);
}

QRgb DesktopProbe::pixel(QPoint point) const
{
    XImage *image = XGetImage(m_x, m_root, point.x(), point.y(), 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The suite's servers run at a depth of 24 bits: 0x00RRGGBB.
    return qRgb(int(value >> 16) & 0xff, int(value >> 8) & 0xff, int(value) & 0xff);
}

void DesktopProbe::switchToDesktop(int desktop)
{
    sendToWindowManager(m_root, "_NET_CURRENT_DESKTOP", desktop);
}

void DesktopProbe::leaveShowingDesktop()
{
    sendToWindowManager(m_root, "_NET_SHOWING_DESKTOP", 0);
}

bool DesktopProbe::grabKeyboard()
{
    return XGrabKeyboard(m_x, m_root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
}

void DesktopProbe::ungrabKeyboard()
{
    XUngrabKeyboard(m_x, CurrentTime);
    XSync(m_x, False);
}

bool DesktopProbe::findsKeyboardHeld()
{
    const int status = XGrabKeyboard(m_x, m_root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess)
        ungrabKeyboard();
    return status == AlreadyGrabbed;
}

bool DesktopProbe::grabPointer()
{
    return XGrabPointer(m_x, m_root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime)
           == GrabSuccess;
}

void DesktopProbe::ungrabPointer()
{
    XUngrabPointer(m_x, CurrentTime);
    XSync(m_x, False);
}

bool DesktopProbe::findsPointerHeld()
{
    const int status =
        XGrabPointer(m_x, m_root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (status == GrabSuccess)
        ungrabPointer();
    return status == AlreadyGrabbed;
}
