/*
 * Asks the X server for the keyboard and keeps asking as long as there is hope. take() makes one
 * attempt and sorts the answer: held, wait for the window's map, try again by timer, or give up
 * through refuse(). The native event filter calls take() again when the window is mapped or a grab
 * has ended. Once m_refused is set, nothing asks again and events pass through untouched.
 */
#include "app/keyboardgrab.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

constexpr int RetryMs = 100;
// With the first attempt that makes 21 requests: 20 waits of 100 ms, about two seconds in all.
constexpr int Retries = 20;

// Null when Qt does not run on X11. take() does not check for it, as the constructor sets up
// neither the filter nor the timer's start in that case.
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

KeyboardGrab::KeyboardGrab(QWidget *window) : m_window(window)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, &KeyboardGrab::take);
    if (!x11Connection()) {
        // Queued: whoever made this object connects to refused() first.
        QMetaObject::invokeMethod(
            this, [this] { refuse(QStringLiteral("no X11 display")); }, Qt::QueuedConnection);
        return;
    }
    qApp->installNativeEventFilter(this);
    m_retriesLeft = Retries;
    take();
}

KeyboardGrab::~KeyboardGrab()
{
    if (xcb_connection_t *connection = x11Connection()) {
        qApp->removeNativeEventFilter(this);
        if (m_held) {
            xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
            // xcb only buffers the request; the flush sends it now.
            xcb_flush(connection);
        }
    }
}

void KeyboardGrab::take()
{
    if (m_refused)
        return;
    xcb_connection_t *connection = x11Connection();
    const auto window = xcb_window_t(m_window->winId());
    const xcb_grab_keyboard_cookie_t cookie = xcb_grab_keyboard(
        connection, true, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // Waits for the server's answer. An error gives no reply, which becomes status -1 and ends in
    // the last refusal below.
    xcb_grab_keyboard_reply_t *reply = xcb_grab_keyboard_reply(connection, cookie, nullptr);
    const int status = reply ? reply->status : -1;
    std::free(reply);

    m_held = status == XCB_GRAB_STATUS_SUCCESS;
    if (m_held) {
        // A grab lost later gets the full number of retries again.
        m_retriesLeft = Retries;
        return;
    }
    // An unmapped window: the map is waited for.
    if (status == XCB_GRAB_STATUS_NOT_VIEWABLE)
        return;
    if ((status == XCB_GRAB_STATUS_ALREADY_GRABBED || status == XCB_GRAB_STATUS_FROZEN) && m_retriesLeft > 0) {
        --m_retriesLeft;
        m_retry.start();
        return;
    }
    if (status == XCB_GRAB_STATUS_ALREADY_GRABBED)
        refuse(QStringLiteral("another program holds the keyboard"));
    else if (status == XCB_GRAB_STATUS_FROZEN)
        refuse(QStringLiteral("another program has frozen the keyboard"));
    else
        refuse(QStringLiteral("the X server refused the keyboard grab"));
}

void KeyboardGrab::refuse(const QString &reason)
{
    if (m_refused)
        return;
    // Set before the signal, so that nothing its receiver does, such as hiding the window, can
    // start another attempt.
    m_refused = true;
    m_held = false;
    m_retry.stop();
    emit refused(reason);
}

bool KeyboardGrab::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_refused || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit only marks events sent by another client; without the mask those would match no
    // case.
    switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == xcb_window_t(m_window->winId())
            && !m_held)
            take();
        return false;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        // FocusIn and FocusOut share their layout.
        const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        // Real focus changes go on to Qt.
        if (focus->mode != XCB_NOTIFY_MODE_GRAB && focus->mode != XCB_NOTIFY_MODE_UNGRAB)
            return false;
        // A grab ended, the program's own or one that kept it from the keyboard.
        if (focus->mode == XCB_NOTIFY_MODE_UNGRAB) {
            // Cleared at once, so that isHeld() is right until the queued take() has run; that one
            // waits for the server, which is better done outside the event filter.
            m_held = false;
            QMetaObject::invokeMethod(this, &KeyboardGrab::take, Qt::QueuedConnection);
        }
        return true;
    }
    default:
        return false;
    }
}
