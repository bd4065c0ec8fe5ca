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

QStringList regionSounds(quint8 key, int x, int y)
{
    QStringList sounds;
    for (const SoundRegion &region : tableOf(key)) {
        if (region.contains(x, y))
            sounds.append(QString::fromLatin1(region.sound));
    }
    return sounds;
}
