// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The folder of the program's own media, the kit: the folder of the running
// executable, ending in '/'. The last of the lookup's layers (MediaLayers).
QString programFolder();

// Replaces the program folder; an empty string restores the executable's folder.
// The windows are tested against fixture folders through this.
void setProgramFolder(const QString &folder);

// The full path of the media file `name` in `folder` (ending in '/'), or an
// empty string when there is none. The name is appended to the folder unchanged;
// only a regular file counts. Letters A to Z match either case, and a name
// matches an entry in either Unicode normalisation (NFC or NFD, as a Mac writes
// it); an entry that is not valid UTF-8 matches only byte for byte. An exact
// match wins, otherwise the first matching entry in byte order. An empty name,
// or one that holds code 0 or a '/', names no file. The folder is read afresh
// on every call, so files added while the program runs are found; a folder that
// does not exist costs one failed look.
QString mediaPathIn(const QString &folder, const QString &name);

// The name of a folder entry as stored, or nullopt when it is not valid UTF-8
// (a name that no QString spells and no lookup finds but byte for byte).
std::optional<QString> entryName(const QByteArray &entry);

// The file the windows read for `name`: the first match in the layers of the
// environment over the program folder (MediaLayers::fromEnvironment).
QString mediaPath(const QString &name);
