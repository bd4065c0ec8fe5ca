#pragma once

// One clickable region of a picture and the sound it plays. All four bounds are
// exclusive: a point on any edge lies outside, unlike QRect's test.
struct SoundRegion {
    int XAbove; // X must be greater than this
    int XBelow; // X must be less than this
    int YAbove; // Y must be greater than this
    int YBelow; // Y must be less than this
    const char *Sound; // the sound file name, spelt exactly as stored

    constexpr bool contains(int x, int y) const
    {
        return x > XAbove && x < XBelow && y > YAbove && y < YBelow;
    }
};
