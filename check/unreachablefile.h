// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A media file of the folder that no key or name of the program reaches.
struct UnreachableFile {
    QString name;
    // A name the program reads that the file could take, or empty; with a
    // hint when the file must be converted as well.
    QString nearest;
    // The file the lookup finds first for the name this file answers, or empty.
    QString hiddenBy;
};
