// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/mediapath.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

bool isRegularFile(const QByteArray &path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

char foldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool equalsIgnoringAsciiCase(const char *entry, const QByteArray &name)
{
    const auto length = std::char_traits<char>::length(entry);
    if (length != size_t(name.size()))
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (foldAscii(entry[i]) != foldAscii(name[qsizetype(i)]))
            return false;
    }
    return true;
}

} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    static const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return folder;
}

void setProgramFolder(const QString &folder)
{
    folderOverride() = folder.isEmpty() || folder.endsWith(QLatin1Char('/'))
                           ? folder
                           : folder + QLatin1Char('/');
}

QString mediaPathIn(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(QChar(0)) || name.contains(QLatin1Char('/')))
        return {};

    const QByteArray encodedFolder = QFile::encodeName(folder);
    const QByteArray encodedName = QFile::encodeName(name);
    if (isRegularFile(encodedFolder + encodedName))
        return folder + name;

    DIR *dir = ::opendir(encodedFolder.constData());
    if (!dir)
        return {};
    std::vector<QByteArray> matches;
    while (const dirent *entry = ::readdir(dir)) {
        if (equalsIgnoringAsciiCase(entry->d_name, encodedName))
            matches.emplace_back(entry->d_name);
    }
    ::closedir(dir);

    std::sort(matches.begin(), matches.end());
    for (const QByteArray &match : matches) {
        if (isRegularFile(encodedFolder + match))
            return folder + QFile::decodeName(match);
    }
    return {};
}

QString mediaPath(const QString &name)
{
    return mediaPathIn(programFolder(), name);
}
