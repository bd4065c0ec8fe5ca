/*
 * Looks up a sound's path and, unless it is empty, opens and plays it.
 */
#include "sound/playwave.h"

#include "core/mediapath.h"
#include "sound/tmediaplayer.h"

void PlayWave(TMediaPlayer &sound, const QString &name)
{
    const QString path = MediaPath(name);
    if (path.isEmpty())
        return;
    sound.FileName = path;
    sound.Open();
    sound.Play();
}
