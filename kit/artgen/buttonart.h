// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// The small pictures: the two buttons of the start picture and the palette
// window's colour-set button.
class ButtonArt {
public:
    // 57 x 40 on silver: a cream painter's palette with eight coloured blobs.
    static QImage palettePicture();

    // 50 x 49 on silver: a little green creature with red hair playing a banjo.
    static QImage figurePicture();

    // 39 x 28: a small cream palette on a yellowish ground with dots in the colours
    // of the palette window's second colour set.
    static QImage colourSetPicture();
};
