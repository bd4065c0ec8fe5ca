// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lock/inputgrab.h"

#include "controls/xcbconnection.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

constexpr int RetryMs = 100;
constexpr int Retries = 20;

// Presses and releases outside the program's windows come to the grab window,
// which does nothing with them; motion is not wanted there.
constexpr uint16_t PointerEvents = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;

} // namespace

InputGrab::InputGrab(QWidget *window, Devices devices) : m_window(window), m_devices(devices)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, &InputGrab::take);
    if (!XcbConnection().isValid()) {
        // Queued: whoever made this object connects to refused() first.
        QMetaObject::invokeMethod(
            this, [this] { refuse(tr("no X11 display")); }, Qt::QueuedConnection);
        return;
    }
    qApp->installNativeEventFilter(this);
    m_retriesLeft = Retries;
    take();
}

InputGrab::~InputGrab()
{
    const XcbConnection x;
    if (!x.isValid())
        return;
    qApp->removeNativeEventFilter(this);
    if (m_held & Keyboard)
        xcb_ungrab_keyboard(x.get(), XCB_CURRENT_TIME);
    if (m_held & Pointer)
        xcb_ungrab_pointer(x.get(), XCB_CURRENT_TIME);
    x.flush();
}

void InputGrab::take()
{
    if (m_refused)
        return;
    for (const Device device : {Keyboard, Pointer}) {
        if ((m_devices & device) && !(m_held & device) && !takeDevice(device))
            return;
    }
    m_retriesLeft = Retries;
}

// False when the device is not held now; then a retry is set, or the grab refused.
bool InputGrab::takeDevice(Device device)
{
    const XcbConnection x;
    const auto window = xcb_window_t(m_window->winId());
    uint8_t status = XCB_GRAB_STATUS_INVALID_TIME;
    if (device == Keyboard) {
        allowOnXWayland(x);
        const auto reply = x.reply(xcb_grab_keyboard, xcb_grab_keyboard_reply, true, window, XCB_CURRENT_TIME,
                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (reply)
            status = reply->status;
    } else {
        const auto reply = x.reply(xcb_grab_pointer, xcb_grab_pointer_reply, true, window, PointerEvents,
                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE, XCB_CURSOR_NONE,
                                   XCB_CURRENT_TIME);
        if (reply)
            status = reply->status;
    }
    if (status == XCB_GRAB_STATUS_SUCCESS) {
        m_held |= device;
        return true;
    }
    // An unmapped window: the map is waited for.
    if (status == XCB_GRAB_STATUS_NOT_VIEWABLE)
        return false;
    if ((status == XCB_GRAB_STATUS_ALREADY_GRABBED || status == XCB_GRAB_STATUS_FROZEN) && m_retriesLeft > 0) {
        --m_retriesLeft;
        m_retry.start();
        return false;
    }
    const bool keyboard = device == Keyboard;
    if (status == XCB_GRAB_STATUS_ALREADY_GRABBED)
        refuse(keyboard ? tr("another program holds the keyboard") : tr("another program holds the mouse"));
    else if (status == XCB_GRAB_STATUS_FROZEN)
        refuse(keyboard ? tr("another program has frozen the keyboard") : tr("another program has frozen the mouse"));
    else
        refuse(keyboard ? tr("the X server refused the keyboard grab") : tr("the X server refused the mouse grab"));
    return false;
}

void InputGrab::allowOnXWayland(const XcbConnection &x)
{
    if (m_allowedOnXWayland)
        return;
    m_allowedOnXWayland = true;
    // Newer XWayland names itself by an extension; Debian 12's does not, and
    // a Wayland session's X programs know it by WAYLAND_DISPLAY.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        const auto extension = x.reply(xcb_query_extension, xcb_query_extension_reply, uint16_t(8), "XWAYLAND");
        if (!extension || !extension->present)
            return;
    }
    // Mutter lets an X client's grab hold the keyboard from the compositor
    // when its settings allow X grabs (xwayland-allow-grabs) and the client
    // asks for its window this way: a message to the root window, data[0] 1.
    const QList<xcb_atom_t> atom = x.atoms({"_XWAYLAND_MAY_GRAB_KEYBOARD"});
    x.sendToWindowManager(xcb_window_t(m_window->winId()), atom.front(), {1});
}

void InputGrab::lose(Device device)
{
    if (!(m_held & device))
        return;
    m_held &= ~Devices(device);
    QMetaObject::invokeMethod(this, &InputGrab::take, Qt::QueuedConnection);
}

void InputGrab::refuse(const QString &reason)
{
    if (m_refused)
        return;
    m_refused = true;
    m_retry.stop();
    const XcbConnection x;
    if (x.isValid()) {
        // What was taken goes back: the program runs as without the lock.
        if (m_held & Keyboard)
            xcb_ungrab_keyboard(x.get(), XCB_CURRENT_TIME);
        if (m_held & Pointer)
            xcb_ungrab_pointer(x.get(), XCB_CURRENT_TIME);
        x.flush();
    }
    m_held = {};
    emit refused(reason);
}

bool InputGrab::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_refused || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == xcb_window_t(m_window->winId())
            && !isHeld())
            take();
        return false;
    case XCB_UNMAP_NOTIFY:
        // X has ended the grabs with the window's map.
        if (reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window == xcb_window_t(m_window->winId()))
            m_held = {};
        return false;
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
        // The end of a pointer grab, the program's own or another's, moves the
        // pointer for the windows as if it came from the grab window.
        if (reinterpret_cast<const xcb_enter_notify_event_t *>(event)->mode == XCB_NOTIFY_MODE_UNGRAB)
            lose(Pointer);
        return false;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        // FocusIn and FocusOut share their layout.
        const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        if (!(m_devices & Keyboard)
            || (focus->mode != XCB_NOTIFY_MODE_GRAB && focus->mode != XCB_NOTIFY_MODE_UNGRAB))
            return false;
        // A grab ended, the program's own or one that kept it from the keyboard.
        if (focus->mode == XCB_NOTIFY_MODE_UNGRAB)
            lose(Keyboard);
        return true;
    }
    default:
        return false;
    }
}
