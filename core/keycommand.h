// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the main window does with one typed character; the result of resolveKey.
struct KeyCommand {
    // The character equals the remembered key: nothing at all happens, and the
    // other fields are meaningless.
    bool ignored = false;
    // The picture file to show; empty when none.
    QString pictureName;
    // The sound file to play; empty when none.
    QString soundName;
    // Make the palette and figure pictures visible.
    bool showButtons = false;
    // Open the colouring book.
    bool openBook = false;
    // Forget the remembered key (set it to 0) after the other effects have started.
    bool clearLastKey = false;
};
