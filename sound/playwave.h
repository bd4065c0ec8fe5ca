#pragma once

#include <QString>

class TMediaPlayer;

// Plays the sound file `name` of the program folder through `sound`, cutting off
// whatever it was playing; returns as soon as the sound has started. A missing
// file changes nothing. May raise EMCIDeviceError.
void PlayWave(TMediaPlayer &sound, const QString &name);
