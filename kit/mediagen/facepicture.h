// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// The picture of the key G: a child's face and shoulders, laid out on the key's
// region table, so each part fills its own region: the curly hair framing the
// face, the ears (the right one narrower, as the head turns a little), wide open
// eyes, nose, mouth, chin, rosy cheeks, the forehead under the fringe, and the
// shoulders, the left one raised.
class FacePicture {
public:
    static constexpr int Width = 460;
    static constexpr int Height = 500;

    static QImage draw();
};
