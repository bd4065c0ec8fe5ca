// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/pageurl.h"

#include "core/mediafile.h"
#include "core/medialayers.h"
#include "core/medianames.h"

#include <QFile>

#include <sys/stat.h>

QString pageUrl(const QString &folder)
{
    QString path = MediaLayers::fromEnvironment(folder).find(MediaNames::animationPage()).path;
    if (path.isEmpty()) {
        path = folder + MediaNames::animationPage();
        // Nothing of the name there at all: the engine shows that it is missing.
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return QStringLiteral("file://") + path;
    }
    // Throws for a FIFO, a device or a folder of the name, without blocking.
    const MediaFile page(path);
    return QStringLiteral("file://") + path;
}
