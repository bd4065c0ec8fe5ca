// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

struct KeyCard;

// The picture of a character key: its character large on the left, its thing
// (or things) on the right, the caption below, on a ground of the card's own
// colour.
class CardPicture {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    // `number` is the card's place in KeyCard::all(); it chooses the colours and
    // the scattered confetti, so the same card always looks the same.
    static QImage draw(const KeyCard &card, int number);
};
