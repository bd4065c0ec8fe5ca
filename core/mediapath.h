// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The folder the program reads its media from: the folder of the running
// executable, ending in '/'.
QString programFolder();

// Replaces the program folder; an empty string restores the executable's folder.
// The windows are tested against fixture folders through this.
void setProgramFolder(const QString &folder);

// The full path of the media file `name` in `folder` (ending in '/'), or an
// empty string when there is none. The name is appended to the folder unchanged;
// only a regular file counts. Letters A to Z match either case: an exact match
// wins, otherwise the first matching entry in byte order. An empty name, or one
// that holds code 0 or a '/', names no file. The folder is read afresh on every
// call, so files added while the program runs are found.
QString mediaPathIn(const QString &folder, const QString &name);

// mediaPathIn for the program folder: the file the windows read.
QString mediaPath(const QString &name);
