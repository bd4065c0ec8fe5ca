// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/xcbconnection.h"

#include <QGuiApplication>

// xkb.h names a field "explicit", a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <bit>
#include <cstring>

// Queries the X server and window manager over the connection that Qt holds, and sets window
// properties and event masks through it. The constructor fetches the connection and the root
// window once, and the other methods pass them on unchecked, so isValid() has to hold first.
// Queries go through reply() and wait for the server; a failed one turns into an empty, none or
// false result. The setters and messages are only queued, and leave with flush() or when a later
// query waits.
XcbConnection::XcbConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return;
    m_connection = x11->connection();
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

QList<xcb_atom_t> XcbConnection::atoms(std::initializer_list<const char *> names) const
{
    return atoms(askAtoms(names));
}

QList<xcb_intern_atom_cookie_t> XcbConnection::askAtoms(std::initializer_list<const char *> names) const
{
    QList<xcb_intern_atom_cookie_t> cookies;
    // All questions go out before any answer is awaited. The false makes the server create an atom
    // it doesn't know yet, so a new name still gets a real atom.
    for (const char *name : names)
        cookies << xcb_intern_atom(m_connection, false, uint16_t(std::strlen(name)), name);
    return cookies;
}

QList<xcb_atom_t> XcbConnection::atoms(const QList<xcb_intern_atom_cookie_t> &asked) const
{
    QList<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t &cookie : asked) {
        // A cookie's reply can be fetched only once, so a list from askAtoms() is good for a
        // single call.
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
        atoms << (reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
    }
    return atoms;
}

QList<quint32> XcbConnection::values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
{
    // The length counts 32-bit units: at most 4096 values are read and a longer property is cut
    // there. An unset property comes back with format 0.
    const auto value = reply(xcb_get_property, xcb_get_property_reply, false, window, property, type, 0, 4096);
    if (!value || value->format != 32)
        return {};
    const auto *begin = static_cast<const quint32 *>(xcb_get_property_value(value.get()));
    // The length is in bytes, so 12 bytes give 3 values. They are copied before the reply is
    // freed.
    return QList<quint32>(begin, begin + xcb_get_property_value_length(value.get()) / 4);
}

std::optional<quint32> XcbConnection::cardinal(xcb_window_t window, xcb_atom_t property) const
{
    const QList<quint32> all = values(window, property, XCB_ATOM_CARDINAL);
    return all.isEmpty() ? std::nullopt : std::optional<quint32>(all.front());
}

xcb_window_t XcbConnection::topWindowOf(xcb_window_t window) const
{
    // Climbs one parent per round trip. For a client inside a frame, the first query gives the
    // frame and the second finds the root above it, so the frame is returned.
    while (true) {
        const auto tree = reply(xcb_query_tree, xcb_query_tree_reply, window);
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == m_root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

bool XcbConnection::isViewable(xcb_window_t window) const
{
    const auto attributes = reply(xcb_get_window_attributes, xcb_get_window_attributes_reply, window);
    // Viewable means that the window and its ancestors are mapped; a window covered by others
    // still counts.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QList<xcb_window_t> XcbConnection::stack() const
{
    const auto tree = reply(xcb_query_tree, xcb_query_tree_reply, m_root);
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

uint32_t XcbConnection::pixel(xcb_window_t window, const QColor &colour) const
{
    const auto attributes = reply(xcb_get_window_attributes, xcb_get_window_attributes_reply, window);
    const xcb_visualid_t visual = attributes ? attributes->visual : xcb_visualid_t(XCB_NONE);
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); screen.rem; xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth)) {
            for (auto type = xcb_depth_visuals_iterator(depth.data); type.rem; xcb_visualtype_next(&type)) {
                if (type.data->visual_id != visual)
                    continue;
                // Each channel scaled into its mask, as TrueColor visuals have it.
                auto channel = [](int value, uint32_t mask) {
                    // An empty mask has 32 trailing zeros, and shifting by 32 bits would be
                    // undefined.
                    if (!mask)
                        return uint32_t(0);
                    const int shift = std::countr_zero(mask);
                    // With mask 0xF800 the shift is 11 and the maximum 31: value 128 becomes
                    // 15.56, rounded to 16, and lands as 0x8000.
                    return uint32_t(qRound(value / 255.0 * (mask >> shift))) << shift;
                };
                // At depth 32 the top byte is alpha, set to opaque.
                return channel(colour.red(), type.data->red_mask) | channel(colour.green(), type.data->green_mask)
                       | channel(colour.blue(), type.data->blue_mask)
                       | (depth.data->depth == 32 ? 0xff000000u : 0u);
            }
        }
    }
    // Reached when the window is gone or its visual isn't listed; the colour asked for is then
    // ignored.
    return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->white_pixel;
}

void XcbConnection::setValues(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                              const QList<quint32> &values) const
{
    // The length counts values, not bytes. An empty list leaves the property set, with no content.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, 32, uint32_t(values.size()),
                        values.constData());
}

void XcbConnection::setString(xcb_window_t window, xcb_atom_t property, const char *text, xcb_atom_t type) const
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, 8, uint32_t(std::strlen(text)),
                        text);
}

void XcbConnection::listenTo(xcb_window_t window, uint32_t mask) const
{
    const auto attributes = reply(xcb_get_window_attributes, xcb_get_window_attributes_reply, window);
    if (!attributes || (attributes->your_event_mask & mask) == mask)
        return;
    // The server replaces this connection's whole mask, so the events already selected, Qt's among
    // them, must be included.
    const uint32_t all = attributes->your_event_mask | mask;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &all);
}

void XcbConnection::sendToWindowManager(xcb_window_t window, xcb_atom_t type,
                                        std::initializer_list<quint32> data) const
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    // A client message carries five 32-bit values; missing ones stay zero and further ones are
    // dropped.
    std::copy_n(data.begin(), std::min<size_t>(data.size(), 5), message.data.data32);
    xcb_send_event(m_connection, false, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

bool XcbConnection::reportHeldKeysAsPresses() const
{
    // XKB requires this request before its others; the arguments ask for version 1.0.
    const Reply<xcb_xkb_use_extension_reply_t> xkb =
        reply(xcb_xkb_use_extension, xcb_xkb_use_extension_reply, uint16_t(1), uint16_t(0));
    if (!xkb || !xkb->supported)
        return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const Reply<xcb_xkb_per_client_flags_reply_t> flags =
        reply(xcb_xkb_per_client_flags, xcb_xkb_per_client_flags_reply, xcb_xkb_device_spec_t(XCB_XKB_ID_USE_CORE_KBD),
              flag, flag, uint32_t(0), uint32_t(0), uint32_t(0));
    // The reply holds the flags now in force, which shows whether the change took effect.
    return flags && (flags->value & flag);
}
