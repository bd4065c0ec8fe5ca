// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/blankcaption.h"

#include "controls/xcbconnection.h"

#include <QWidget>

namespace {

const char blank[] = " ";

} // namespace

void BlankCaption::apply(QWidget &window)
{
    const XcbConnection x;
    // Checked before winId(), which would otherwise create the native window itself.
    if (!x.isValid() || !window.windowHandle())
        return;
    const auto id = xcb_window_t(window.winId());
    const QList<xcb_atom_t> atoms = x.atoms({"_NET_WM_NAME", "UTF8_STRING"});
    const xcb_atom_t netWmName = atoms[0];
    const xcb_atom_t utf8 = atoms[1];
    // _NET_WM_NAME must be typed as UTF8_STRING, so both atoms are needed; WM_NAME is written
    // regardless.
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        x.setString(id, netWmName, blank, utf8);
    x.setString(id, XCB_ATOM_WM_NAME, blank);
    // xcb queues requests until they are flushed.
    x.flush();
}
