// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// An empty title bar. Qt never hands the window system an empty title: it puts
// the application's name in its place. On X11 apply() writes empty names
// (_NET_WM_NAME and WM_NAME) onto the window itself; elsewhere it does nothing.
// Qt writes the names again when the window is created or its title set, so
// call it when the window is about to show (from showEvent()), after both.
class BlankCaption {
public:
    static void apply(QWidget &window);
};
