// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/resolvekey.h"

#include "core/codepage1252.h"
#include "core/medianames.h"

#include <QLatin1StringView>

namespace {

// Characters that become the remembered key but name no files.
bool isQuiet(quint8 key)
{
    switch (key) {
    case '*': case ',': case '.': case '/': case ';':
    case '<': case '>': case '?': case '\\': case '|':
        return true;
    default:
        return false;
    }
}

} // namespace

KeyCommand resolveKey(quint8 key, quint8 lastKey)
{
    KeyCommand command;
    // Tested before the key table, so repeating a special key such as space is ignored too. Key 0
    // with nothing remembered also ends here; case 0 below is reached only while some key is
    // remembered.
    if (key == lastKey) {
        command.ignored = true;
        return command;
    }
    switch (key) {
    case ' ':
        command.pictureName = MediaNames::smileyPicture();
        command.soundName = MediaNames::smileySound();
        command.showButtons = true;
        return command;
    case '#':
    case '\'':
        command.openBook = true;
        command.clearLastKey = true;
        return command;
    case '+':
        command.clearLastKey = true;
        return command;
    case 0:
        return command;
    default:
        break;
    }
    // Must run before the names are built: '*' and '?' are not allowed in Windows file names, and
    // '/' would act as a folder separator.
    if (isQuiet(key))
        return command;
    const QString character(CodePage1252::character(key));
    command.pictureName = character + QLatin1StringView(".jpg");
    command.soundName = character + QLatin1StringView(".wav");
    return command;
}
