// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktopprobe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>

DesktopProbe::DesktopProbe(const QString &displayName) : XlibConnection(displayName) {}

// Serves two independent records: the counts of watched properties and, while recording, the order
// of the windows. A property's deletion is reported as a PropertyNotify too and counts as a
// change.
void DesktopProbe::eventRead(const XEvent &event)
{
    if (event.type == PropertyNotify) {
        const auto key = qMakePair(quint32(event.xproperty.window), event.xproperty.atom);
        // The entry made by watchProperty() is what marks a property as watched; without this
        // test, the increment would add entries for the others.
        if (m_changes.contains(key))
            ++m_changes[key];
    }
    if (m_recording)
        followStacking(event);
}

QByteArray DesktopProbe::role(quint32 window) const
{
    return text(window, "WM_WINDOW_ROLE").value_or(QByteArray());
}

int DesktopProbe::currentDesktop() const
{
    const QList<unsigned long> desktop = longs(root(), "_NET_CURRENT_DESKTOP");
    // Desktops are numbered from 0, so -1 is free to mean that the root has no such property.
    return desktop.isEmpty() ? -1 : int(desktop.front());
}

bool DesktopProbe::showingDesktop() const
{
    const QList<unsigned long> showing = longs(root(), "_NET_SHOWING_DESKTOP");
    return !showing.isEmpty() && showing.front() != 0;
}

QList<quint32> DesktopProbe::shownTopWindows() const
{
    QList<quint32> shown = children(root());
    shown.removeIf([this](quint32 window) { return !isViewable(window); });
    return shown;
}

void DesktopProbe::recordStackings()
{
    // XSelectInput() replaces this client's whole mask for the window, so the structure events are
    // named again beside those of the children.
    XSelectInput(display(), root(), StructureNotifyMask | SubstructureNotifyMask);
    // What came before the selection is read first: the tree is the stack
    // from then on.
    XSync(display(), False);
    readEvents();
    m_stack = children(root());
    m_mapped.clear();
    for (const quint32 window : std::as_const(m_stack)) {
        XWindowAttributes attributes;
        // The same measure as the map and unmap reports that keep m_mapped up to date from here
        // on.
        if (XGetWindowAttributes(display(), window, &attributes) && attributes.map_state != IsUnmapped)
            m_mapped << window;
    }
    // The starting order itself is not recorded; the first entry comes with the first report that
    // followStacking() handles.
    m_stackings.clear();
    m_recording = true;
}

// The round trip brings in the reports of everything the server has done so far. The list is not
// cleared, so a later call returns the earlier entries again.
QList<QList<quint32>> DesktopProbe::stackings()
{
    XSync(display(), False);
    readEvents();
    return m_stackings;
}

void DesktopProbe::stopRecordingStackings()
{
    // Cleared before the selection changes, so that reports still under way no longer reach the
    // record.
    m_recording = false;
    XSelectInput(display(), root(), StructureNotifyMask);
    XSync(display(), False);
}

// Replays one report on m_stack and m_mapped, then records the mapped windows in their order if
// that differs from the last entry. The tests of the event field matter because the same kinds of
// report can come from a window other than the root.
void DesktopProbe::followStacking(const XEvent &event)
{
    // Only the reports of the root's children change its stack: X places a
    // new or reparented child on top, and a restacked one right above the
    // sibling named (at the bottom for none).
    const auto place = [&](quint32 window, std::optional<quint32> above) {
        // Taking the window out first keeps it listed once, even if the tree read at the start
        // already held it, and the sibling's index is then looked up in the shortened list. With
        // A, B, C and C placed above A, A is at 0, C goes in at 1, and the result is A, C, B.
        m_stack.removeAll(window);
        if (!above)
            m_stack.append(window);
        else
            m_stack.insert(*above ? m_stack.indexOf(*above) + 1 : 0, window);
    };
    switch (event.type) {
    case CreateNotify:
        if (event.xcreatewindow.parent != root())
            return;
        // A new window is not mapped yet, so it takes its place in the stack but shows up in the
        // record only after its MapNotify.
        place(quint32(event.xcreatewindow.window), std::nullopt);
        break;
    case ReparentNotify:
        if (event.xreparent.parent == root()) {
            // X unmaps a mapped window before reparenting it and maps it again afterwards, so
            // m_mapped is left to those reports.
            place(quint32(event.xreparent.window), std::nullopt);
        } else if (event.xreparent.event == root()) {
            // The window has left the root, as a client does when a window manager puts it into a
            // frame; the frame is followed as a window of its own.
            m_stack.removeAll(quint32(event.xreparent.window));
            m_mapped.remove(quint32(event.xreparent.window));
        }
        break;
    case DestroyNotify:
        if (event.xdestroywindow.event != root())
            return;
        m_stack.removeAll(quint32(event.xdestroywindow.window));
        m_mapped.remove(quint32(event.xdestroywindow.window));
        break;
    case MapNotify:
        if (event.xmap.event != root())
            return;
        m_mapped << quint32(event.xmap.window);
        break;
    case UnmapNotify:
        if (event.xunmap.event != root())
            return;
        m_mapped.remove(quint32(event.xunmap.window));
        break;
    case ConfigureNotify:
        // The root's own changes of size come with the same event field, but the root is not part
        // of the stack.
        if (event.xconfigure.event != root() || event.xconfigure.window == root())
            return;
        // Moves and resizes are reported this way too; the window then goes back to where it was,
        // and the comparison at the end drops the unchanged order.
        place(quint32(event.xconfigure.window), quint32(event.xconfigure.above));
        break;
    case CirculateNotify:
        if (event.xcirculate.event != root())
            return;
        // No sibling is named here: on top means the end of the list, at the bottom the 0 that
        // place() turns into index 0.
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
    // Only neighbouring entries are compared, so an order that comes back after a different one is
    // recorded again. Raising an unmapped window adds nothing.
    if (m_stackings.isEmpty() || m_stackings.last() != shown)
        m_stackings << shown;
}

void DesktopProbe::watchProperty(quint32 window, const char *property)
{
    // Added to what the probe hears of the window already: the root's
    // structure events carry the answers to pings.
    XWindowAttributes attributes;
    const long mask = XGetWindowAttributes(display(), window, &attributes) ? attributes.your_event_mask : 0;
    XSelectInput(display(), window, mask | PropertyChangeMask);
    // Watching the same property again starts its count from 0.
    m_changes.insert(qMakePair(window, atom(property)), 0);
    // Once this returns the server knows the selection, so a change another client makes
    // afterwards is reported.
    XSync(display(), False);
}

int DesktopProbe::changesOf(quint32 window, const char *property)
{
    readEvents();
    // A property that is not watched gives 0, just like a watched one without changes.
    return m_changes.value(qMakePair(window, atom(property)));
}

// This is a request to the window manager; showingDesktop() tells whether it has been followed.
void DesktopProbe::showDesktop()
{
    sendToWindowManager(root(), "_NET_SHOWING_DESKTOP", {1});
}

void DesktopProbe::iconify(quint32 window)
{
    sendToWindowManager(window, "WM_CHANGE_STATE", {IconicState});
}

void DesktopProbe::addState(quint32 window, const char *state)
{
    constexpr long add = 1;
    constexpr long pagerSource = 2;
    // The message carries the action, up to two states and the source of the request; the 0 says
    // that there is no second state.
    sendToWindowManager(window, "_NET_WM_STATE", {add, long(atom(state)), 0, pagerSource});
}

void DesktopProbe::deleteProperty(quint32 window, const char *property)
{
    XDeleteProperty(display(), window, atom(property));
    XSync(display(), False);
}

QRgb DesktopProbe::pixel(QPoint point) const
{
    const std::vector<quint32> pixels = grab(root(), QRect(point, QSize(1, 1)));
    // A failed grab is distinguishable from black: qRgb() sets the alpha to 255, so black comes
    // back as 0xff000000 and not as 0.
    if (pixels.empty())
        return 0;
    const quint32 rgb = pixels.front();
    return qRgb(int(rgb >> 16) & 0xff, int(rgb >> 8) & 0xff, int(rgb) & 0xff);
}

void DesktopProbe::switchToDesktop(int desktop)
{
    sendToWindowManager(root(), "_NET_CURRENT_DESKTOP", {desktop});
}

void DesktopProbe::leaveShowingDesktop()
{
    sendToWindowManager(root(), "_NET_SHOWING_DESKTOP", {0});
}

// The grab lasts until ungrabKeyboard() or the end of this connection, and meanwhile keys are
// reported to this client alone.
bool DesktopProbe::grabKeyboard()
{
    return XGrabKeyboard(display(), root(), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
}

void DesktopProbe::ungrabKeyboard()
{
    XUngrabKeyboard(display(), CurrentTime);
    // Waits until the server has released the keyboard, so that another client's grab can succeed
    // as soon as this returns.
    XSync(display(), False);
}

// Finds out by trying to grab, and gives a grab that succeeds straight back. It detects other
// clients' grabs: one held by this connection is renewed, then released here, and the answer is
// false.
bool DesktopProbe::findsKeyboardHeld()
{
    const int status = XGrabKeyboard(display(), root(), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess)
        ungrabKeyboard();
    return status == AlreadyGrabbed;
}

bool DesktopProbe::grabPointer()
{
    return XGrabPointer(display(), root(), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                        CurrentTime)
           == GrabSuccess;
}

void DesktopProbe::ungrabPointer()
{
    XUngrabPointer(display(), CurrentTime);
    XSync(display(), False);
}

// Works like findsKeyboardHeld(), and likewise ends a pointer grab of this connection's own. A
// grab refused for a reason other than AlreadyGrabbed also answers false.
bool DesktopProbe::findsPointerHeld()
{
    const int status =
        XGrabPointer(display(), root(), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (status == GrabSuccess)
        ungrabPointer();
    return status == AlreadyGrabbed;
}
