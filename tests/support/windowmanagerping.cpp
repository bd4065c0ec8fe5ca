/*
 * Builds a ping message for one window and recognises the client's answer among events that the
 * caller reads. The root window and both atoms are looked up once in the constructor, so sending
 * and matching only fill in or compare fields.
 */
#include "windowmanagerping.h"

WindowManagerPing::WindowManagerPing(Display *display, Window window, long serial)
    : m_display(display)
    , m_window(window)
    , m_root(DefaultRootWindow(display))
    , m_protocols(XInternAtom(display, "WM_PROTOCOLS", False))
    , m_ping(XInternAtom(display, "_NET_WM_PING", False))
    , m_serial(serial)
{
}

void WindowManagerPing::send() const
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_window;
    event.xclient.message_type = m_protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(m_ping);
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = long(m_window);
    event.xclient.data.l[3] = m_serial;
    // This only queues the request in Xlib's output buffer; it leaves when the caller flushes or
    // waits for events.
    XSendEvent(m_display, m_window, False, NoEventMask, &event);
}

bool WindowManagerPing::isAnswer(const XEvent &event) const
{
    return event.type == ClientMessage && event.xclient.window == m_root && event.xclient.message_type == m_protocols
           && Atom(event.xclient.data.l[0]) == m_ping && event.xclient.data.l[3] == m_serial;
}
