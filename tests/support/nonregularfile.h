// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

// Makes at `path` a name that is no regular file, as a parent's folder may hold
// one by mistake: "fifo" (a FIFO without a writer, whose open would block),
// "device" (a link to /dev/zero, which never ends) or "folder". False when it
// cannot be made.
inline bool makeNonRegularFile(const QString &path, const QString &kind)
{
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("device"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    return false;
}
