// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

#include <optional>

// The size of the X display's screen, asked of the X server directly, so that
// the check needs no GUI application and runs without a display too.
class DisplayScreen {
public:
    // The default screen of $DISPLAY; none when no X server answers. With several
    // monitors this is the whole X screen, not the primary monitor.
    static std::optional<QSize> size();
};
