// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/regionsounds.h"

// Picks the sound table for a key, then tests a point against that table's rows; a key without a
// table gives an empty span, so the search finds nothing.
std::span<const SoundRegion> SoundRegions::of(quint8 key)
{
    if (key >= 'a' && key <= 'z')
        key = quint8(key - 'a' + 'A');
    switch (key) {
    case 'I':
        return I;
    case 'T':
        return T;
    case 'G':
        return G;
    default:
        return {};
    }
}

QStringList regionSounds(quint8 key, int x, int y)
{
    QStringList sounds;
    for (const SoundRegion &region : SoundRegions::of(key)) {
        if (region.contains(x, y))
            sounds.append(QString::fromLatin1(region.sound));
    }
    return sounds;
}
