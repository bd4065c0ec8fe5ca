// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// An empty title bar. Qt never hands the window system an empty title: it puts
// the application's name in its place. Nor will every window manager show an
// empty name: openbox shows "Unnamed Window" for one. On X11 apply() writes a
// name of one blank (_NET_WM_NAME and WM_NAME) onto the window itself, which
// every window manager shows as an empty title; elsewhere it does nothing.
// Qt writes the names again when the window is created or its title set, so
// call it when the window is about to show (from showEvent()), after both.
class BlankCaption {
public:
    static void apply(QWidget &window);
};
