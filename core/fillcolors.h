// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tcolor.h"

#include <array>

// The eight colours with which presses on the main window's bitmap picture fill
// the area around (75, 75), in the order they are used.
inline constexpr std::array<TColor, 8> FillColors = {
    clBlue, clLime, clPurple, clRed, clWhite, clAqua, clFuchsia, clYellow,
};
