// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One clickable region of a picture and the sound it plays. All four bounds are
// exclusive: a point on any edge lies outside, unlike QRect's test.
struct SoundRegion {
    int xAbove; // X must be greater than this
    int xBelow; // X must be less than this
    int yAbove; // Y must be greater than this
    int yBelow; // Y must be less than this
    const char *sound; // the sound file name, spelt exactly as stored

    constexpr bool contains(int x, int y) const
    {
        return x > xAbove && x < xBelow && y > yAbove && y < yBelow;
    }
};
