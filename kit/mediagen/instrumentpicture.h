// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// The picture of the key I: a band of instruments on a little stage. Every
// instrument lies inside its sound region of the key's region table and fills
// it: the double bass, the horns (trumpet and saxophone), the electric and the
// acoustic guitar in the top row, the piano and the drum kit below.
class InstrumentPicture {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    static QImage draw();
};
