// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/fileoutcome.h"

#include <QString>

// One file of the media layers that the program reads, with what reaches it.
struct CheckedFile {
    // The file's name in its folder, as stored.
    QString name;
    // What reads it: "key a A", "space key", "colouring page", "instrument region" ...
    QString usedBy;
    FileOutcome outcome;
    // Into CheckReport::layers: the folder it lies in.
    qsizetype layer = -1;
    // The full path of the file of a lower layer that it takes the place of, or empty.
    QString replaces;
};
