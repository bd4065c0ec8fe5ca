// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/playsound.h"

#include "core/mediapath.h"
#include "sound/soundplayer.h"

void playSound(SoundPlayer &sound, const QString &name)
{
    const QString path = mediaPath(name);
    if (path.isEmpty())
        return;
    sound.setFileName(path);
    // open() reads the path just set and throws on failure, so play() runs only with an open
    // device.
    sound.open();
    sound.play();
}
