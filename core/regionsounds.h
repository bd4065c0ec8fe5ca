// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/soundregion.h"

#include <QStringList>
#include <QtGlobal>

#include <span>

// The sound regions of the pictures of the keys I (musical instruments),
// T (animals) and G (a face and shoulders), in picture pixel coordinates. The
// order of the rows is the order in which overlapping regions play, so the
// last region hit is the one heard.
namespace SoundRegions {

inline constexpr SoundRegion I[] = {
    {40, 166, 8, 256, "bass.wav"},
    {166, 303, 8, 260, "Horns.wav"},
    {303, 430, 30, 245, "Guitar.wav"},
    {430, 590, 30, 250, "AcGuitar.wav"},
    {9, 309, 257, 454, "Piano.wav"},
    {312, 633, 252, 452, "Drums.wav"},
};

inline constexpr SoundRegion T[] = {
    {74, 163, 33, 147, "bird.wav"},
    {170, 301, 64, 203, "cat.wav"},
    {309, 489, 22, 201, "dog.wav"},
    {493, 657, 55, 194, "rooster.wav"},
    {9, 309, 207, 454, "cow.wav"},
    {254, 348, 327, 404, "frog.wav"},
    {358, 663, 227, 419, "horse.wav"},
};

inline constexpr SoundRegion G[] = {
    {131, 414, 48, 181, "haare.wav"},
    {127, 164, 232, 322, "ohr.wav"},
    {384, 395, 256, 328, "ohr.wav"},
    {201, 258, 262, 290, "auge.wav"},
    {312, 359, 268, 291, "auge.wav"},
    {270, 310, 262, 346, "nase.wav"},
    {247, 316, 360, 393, "mund.wav"},
    {238, 317, 394, 425, "kinn.wav"},
    {168, 232, 307, 393, "wange.wav"},
    {320, 363, 304, 382, "wange.wav"},
    {226, 348, 193, 250, "stirn.wav"},
    {42, 183, 377, 440, "schulter.wav"},
    {355, 448, 414, 494, "schulter.wav"},
};

// The table of the picture of the key `key`, folded to upper case (a..z only):
// I, T or G; empty for every other key.
std::span<const SoundRegion> of(quint8 key);

} // namespace SoundRegions

// The sounds of a press at (x, y) on the picture of the remembered key `key`:
// every row of SoundRegions::of(key) containing the point gives its sound, in
// table order, once per row hit.
QStringList regionSounds(quint8 key, int x, int y);
