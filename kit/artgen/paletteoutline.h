// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPainterPath>

// The painter's palette of the palette window: a wide oval with a thumb hole right
// of the centre and a notch cut into its right-hand edge. The window's shape is
// derived from the background picture, so the outline is laid out row by row and
// pinned at the rows that fix the shape's size (the notch, the thumb hole and the
// outer edge at the top, the middle and the bottom).
class PaletteOutline {
public:
    // 275 x 192, exactly two colours: the cream palette (245,242,204) on white.
    static QImage background();

    // The same outline as a smooth path in background coordinates (thumb hole
    // and notch cut out), for drawing small palettes.
    static QPainterPath path();
};
