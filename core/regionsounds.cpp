#include "core/regionsounds.h"

#include <span>

namespace {

std::span<const SoundRegion> tableOf(quint8 key)
{
    if (key >= 'a' && key <= 'z')
        key = quint8(key - 'a' + 'A');
    switch (key) {
    case 'I':
        return SoundRegions::I;
    case 'T':
        return SoundRegions::T;
    case 'G':
        return SoundRegions::G;
    default:
        return {};
    }
}

} // namespace

QStringList RegionSounds(quint8 Key, int X, int Y)
{
    QStringList sounds;
    for (const SoundRegion &region : tableOf(Key)) {
        if (region.contains(X, Y))
            sounds.append(QString::fromLatin1(region.Sound));
    }
    return sounds;
}
