// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class SoundPlayer;

// Plays the sound file `name` of the program folder through `sound`, cutting off
// whatever it was playing; returns as soon as the sound has started. A missing
// file changes nothing. May raise SoundDeviceError.
void playSound(SoundPlayer &sound, const QString &name);
