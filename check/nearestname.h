// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// For a media file that no name of the program reaches, the name it could take.
class NearestName {
    Q_DECLARE_TR_FUNCTIONS(NearestName)

public:
    // `name` as one word of a shell command: as it is, or in single quotes.
    static QString shellQuoted(const QString &name);

    // Whether `fileName` looks like a picture, sound or web page by its extension
    // (any letter case): only such files are worth a parent's look.
    static bool isMediaName(const QString &fileName);

    // The name of `readNames` (the names the program reads) that `fileName` is
    // nearest to, with ", converted to ..." when the format differs; empty when
    // none is near. Near: the same name before the extension (letter case ignored)
    // with an extension of the same kind ("a.jpeg", "a.png" -> "a.jpg"), or, for
    // names longer than two letters, at most two letters apart ("Horn.wav" ->
    // "Horns.wav"). A sound the player reads as it is (MP3, Ogg, FLAC) needs only
    // the new name; another (M4A, AAC, WMA) comes with an ffmpeg command.
    static QString find(const QString &fileName, const QStringList &readNames);
};
