// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/checkedfile.h"
#include "check/unreachablefile.h"

#include <QList>
#include <QStringList>

// The result of a media check over one folder.
struct CheckReport {
    // The files the program reads, in the order keys, space key, region sounds,
    // colouring pages, animation window.
    QList<CheckedFile> files;
    // Warnings about the set rather than one file (a key with a picture and no sound).
    QStringList warnings;
    QList<UnreachableFile> unreachable;
    int keysWithPictureAndSound = 0;
    int keysWithPictureOnly = 0;
    int keysWithSoundOnly = 0;
    // The fixed names (not the keys') that no file answers.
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
