// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/medianames.h"

// Gives bare file names without a folder, ready for a lookup such as mediaPath().
QString MediaNames::smileyPicture()
{
    return QStringLiteral("smiley.bmp");
}

QString MediaNames::smileySound()
{
    return QStringLiteral("smiley.wav");
}

// Page 3 gives "MB3.BMP"; the number is not checked against pageCount.
QString MediaNames::colouringPage(int number)
{
    return QStringLiteral("MB%1.BMP").arg(number);
}

QString MediaNames::animationPage()
{
    return QStringLiteral("purzel.htm");
}

QString MediaNames::animationTune()
{
    return QStringLiteral("web.wav");
}
