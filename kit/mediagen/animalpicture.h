// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// The picture of the key T: animals on a farm meadow. Every animal lies inside
// its sound region of the key's region table and fills it: bird, cat, dog and
// rooster in the top row, the cow, the frog in front of it, and the horse below.
class AnimalPicture {
public:
    static constexpr int Width = 680;
    static constexpr int Height = 480;

    static QImage draw();
};
