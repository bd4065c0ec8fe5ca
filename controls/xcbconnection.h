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

// The program's X connection, as Qt opened it, with the requests the program
// makes of the window manager and the server beyond Qt's own. Valid only while
// the application object lives; without X11 (Wayland, offscreen) it is invalid.
class XcbConnection {
public:
    // A reply of the X server: xcb leaves it to its caller to free.
    struct ReplyDeleter {
        void operator()(void *reply) const { std::free(reply); }
    };
    template<typename T>
    using Reply = std::unique_ptr<T, ReplyDeleter>;

    XcbConnection();

    bool isValid() const { return m_connection; }
    xcb_connection_t *get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    // The reply to `request` with `arguments`, as read by its `answer`
    // function: reply(xcb_query_tree, xcb_query_tree_reply, window). Null on
    // an error, which xcb then drops.
    template<typename Cookie, typename Answer, typename... Parameters, typename... Arguments>
    Reply<Answer> reply(Cookie (*request)(xcb_connection_t *, Parameters...),
                        Answer *(*answer)(xcb_connection_t *, Cookie, xcb_generic_error_t **),
                        Arguments... arguments) const
    {
        return Reply<Answer>(answer(m_connection, request(m_connection, arguments...), nullptr));
    }

    // The atoms of `names`, in their order, in one round trip; XCB_ATOM_NONE
    // for a name the server did not answer.
    QList<xcb_atom_t> atoms(std::initializer_list<const char *> names) const;
    // The same in two steps, so that other work hides the round trip: the
    // question, and the answers read when they are needed.
    QList<xcb_intern_atom_cookie_t> askAtoms(std::initializer_list<const char *> names) const;
    QList<xcb_atom_t> atoms(const QList<xcb_intern_atom_cookie_t> &asked) const;
    // The 32-bit values of `window`'s property `property` of type `type`;
    // empty when it is not set.
    QList<quint32> values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const;
    std::optional<quint32> cardinal(xcb_window_t window, xcb_atom_t property) const;
    // Sets `window`'s property `property` to the 32-bit `values` of `type`.
    void setValues(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QList<quint32> &values) const;
    // Sets `window`'s property `property` to `text`, 8-bit characters of `type`.
    void setString(xcb_window_t window, xcb_atom_t property, const char *text,
                   xcb_atom_t type = XCB_ATOM_STRING) const;
    // The child of the root window that holds `window`: the window manager's
    // frame around it, or the window itself. 0 when the window is gone.
    xcb_window_t topWindowOf(xcb_window_t window) const;
    bool isViewable(xcb_window_t window) const;
    // The root's children from the bottom of the stack up.
    QList<xcb_window_t> stack() const;
    // The pixel value of `colour` in the visual of `window`.
    uint32_t pixel(xcb_window_t window, const QColor &colour) const;
    // Adds `mask` to what this connection hears of `window`.
    void listenTo(xcb_window_t window, uint32_t mask) const;
    // Asks the window manager for `type` about `window`, as the EWMH's
    // client messages do.
    void sendToWindowManager(xcb_window_t window, xcb_atom_t type, std::initializer_list<quint32> data) const;
    // Asks the X server to report a held key as repeated presses alone, with
    // one release when the key really comes up (XKB's detectable auto-repeat),
    // instead of a release and a press at each repeat, which Qt does not always
    // tell from real ones. False when the server cannot.
    bool reportHeldKeysAsPresses() const;
    void flush() const { xcb_flush(m_connection); }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};
