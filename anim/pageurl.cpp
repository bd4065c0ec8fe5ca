// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/pageurl.h"

#include "core/medianames.h"

QString pageUrl(const QString &folder)
{
    return QStringLiteral("file://") + folder + MediaNames::animationPage();
}
