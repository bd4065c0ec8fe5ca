// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/checkedfile.h"
#include "check/unreachablefile.h"
#include "core/medialayers.h"

#include <QList>
#include <QStringList>

// The result of a media check over the media layers.
struct CheckReport {
    // The folders looked in, in the lookup's order, and whether each is there.
    QList<MediaLayers::Layer> layers;
    QList<bool> layerExists;
    // The check ran as root, who reads files the child's account may not.
    bool asRoot = false;

    // The files the program reads, in the order keys, space key, region sounds,
    // colouring pages, animation window.
    QList<CheckedFile> files;
    // Warnings about the set rather than one file (a key with a picture and no sound).
    QStringList warnings;
    QList<UnreachableFile> unreachable;
    // Names of the parents' and household folders to put right: names that are
    // not valid UTF-8, doubled extensions, the litter of other systems; each
    // with what to do.
    QStringList misnamed;
    int keysWithPictureAndSound = 0;
    int keysWithPictureOnly = 0;
    int keysWithSoundOnly = 0;
    // The fixed names (not the keys') that no layer answers.
    QStringList missingNames;

    bool anyFailure() const
    {
        for (const CheckedFile &file : files) {
            if (!file.outcome.ok)
                return true;
        }
        return false;
    }
};
