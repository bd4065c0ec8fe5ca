// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>

// A reply of the X server, freed as xcb asks.
struct XReplyDeleter {
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using XReply = std::unique_ptr<T, XReplyDeleter>;

// The program's X connection, as Qt opened it, with the requests the child
// lock makes of the window manager and the server. Valid only while the
// application object lives; without X11 (Wayland, offscreen) it is invalid.
class XConnection {
public:
    XConnection();

    bool isValid() const { return m_connection; }
    xcb_connection_t *get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    // The atoms of `names`, in their order, in one round trip.
    QList<xcb_atom_t> atoms(std::initializer_list<const char *> names) const;
    // The same in two steps, so that other work hides the round trip: the
    // question, and the answers read when they are needed.
    QList<xcb_intern_atom_cookie_t> askAtoms(std::initializer_list<const char *> names) const;
    QList<xcb_atom_t> atoms(const QList<xcb_intern_atom_cookie_t> &asked) const;
    // The 32-bit values of `window`'s property `property` of type `type`;
    // empty when it is not set.
    QList<quint32> values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const;
    std::optional<quint32> cardinal(xcb_window_t window, xcb_atom_t property) const;
    // The child of the root window that holds `window`: the window manager's
    // frame around it, or the window itself. 0 when the window is gone.
    xcb_window_t topWindowOf(xcb_window_t window) const;
    bool isViewable(xcb_window_t window) const;
    // The root's children from the bottom of the stack up.
    QList<xcb_window_t> stack() const;
    // The pixel value of `colour` in the visual of `window`.
    uint32_t pixel(xcb_window_t window, const QColor &colour) const;
    // Sets `window`'s STRING property `property` to `text`.
    void setString(xcb_window_t window, xcb_atom_t property, const char *text) const;
    // Adds `mask` to what this connection hears of `window`.
    void listenTo(xcb_window_t window, uint32_t mask) const;
    // Asks the window manager for `type` about `window`, as the EWMH's
    // client messages do.
    void sendToWindowManager(xcb_window_t window, xcb_atom_t type, std::initializer_list<quint32> data) const;
    void flush() const { xcb_flush(m_connection); }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};
