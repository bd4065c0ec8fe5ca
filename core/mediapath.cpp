// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/mediapath.h"

#include "core/medialayers.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Finds a media file by name, within one folder or across the layers. mediaPath() builds the
// layers over programFolder(), and MediaLayers calls back into mediaPathIn() for each folder until
// one answers. The static string here is the one shared state: setProgramFolder() writes it, and
// programFolder() prefers it to the executable's folder unless it is empty.
QString &folderOverride()
{
    static QString folder;
    return folder;
}

// stat() follows symbolic links, so a link to a regular file counts.
bool isRegularFile(const QByteArray &path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The form two names are compared in: composed (NFC), A to Z in upper case.
QString comparable(const QString &name)
{
    QString result = name.normalized(QString::NormalizationForm_C);
    for (QChar &character : result) {
        if (character >= u'a' && character <= u'z')
            character = QChar(character.unicode() - u'a' + u'A');
    }
    return result;
}

} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    // Computed once, at the first call without an override; the QCoreApplication must exist by
    // then.
    static const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return folder;
}

void setProgramFolder(const QString &folder)
{
    // An empty string stays empty, since a slash added to it would set the root folder as
    // override.
    folderOverride() = folder.isEmpty() || folder.endsWith(QLatin1Char('/'))
                           ? folder
                           : folder + QLatin1Char('/');
}

QString mediaPathIn(const QString &folder, const QString &name)
{
    // A code 0 would cut the path short in the system calls, and a '/' would lead out of the
    // folder.
    if (name.isEmpty() || name.contains(QChar(0)) || name.contains(QLatin1Char('/')))
        return {};

    const QByteArray encodedFolder = QFile::encodeName(folder);
    const QByteArray encodedName = QFile::encodeName(name);
    if (isRegularFile(encodedFolder + encodedName))
        return folder + name;

    DIR *dir = ::opendir(encodedFolder.constData());
    if (!dir)
        return {};
    const QString wanted = comparable(name);
    std::vector<QByteArray> matches;
    while (const dirent *entry = ::readdir(dir)) {
        // Copied, because the next readdir() may overwrite the entry.
        const QByteArray stored(entry->d_name);
        const std::optional<QString> decoded = entryName(stored);
        if (decoded && comparable(*decoded) == wanted)
            matches.push_back(stored);
    }
    ::closedir(dir);

    // readdir() promises no order; sorting makes "A.BMP" win over "a.bmp" every time.
    std::sort(matches.begin(), matches.end());
    for (const QByteArray &match : matches) {
        if (isRegularFile(encodedFolder + match))
            return folder + QString::fromUtf8(match);
    }
    return {};
}

std::optional<QString> entryName(const QByteArray &entry)
{
    QString name = QString::fromUtf8(entry);
    // fromUtf8() replaces invalid bytes, so such a name does not convert back to the same bytes.
    if (name.toUtf8() != entry)
        return std::nullopt;
    return name;
}

QString mediaPath(const QString &name)
{
    return MediaLayers::fromEnvironment(programFolder()).find(name).path;
}
