#pragma once

#include <X11/Xlib.h>

// One _NET_WM_PING round trip to a window's client: the client answers by
// sending the message back, as it is, to the root window. The serial, in a
// free field of the message, tells this answer from those to earlier pings.
// The answer is sent to the root window for StructureNotify (and
// SubstructureRedirect, which only the window manager holds): the sender reads
// it among its events after selecting StructureNotifyMask on the root window.
class WindowManagerPing {
public:
    WindowManagerPing(Display *display, Window window, long serial);
    void send() const;
    bool isAnswer(const XEvent &event) const;

private:
    Display *m_display;
    Window m_window;
    Window m_root;
    Atom m_protocols;
    Atom m_ping;
    long m_serial;
};
