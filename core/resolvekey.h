// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/keycommand.h"

#include <QtGlobal>

// The key table: what the main window does with the typed character key
// (a code of the Windows code page 1252) when lastKey is the remembered key
// (0 = none). ignored is set exactly when key equals lastKey. Every code that
// is not special names the files of its character: the character followed by
// ".jpg" and ".wav", the character as CodePage1252 gives it, case kept.
// Pure: no state, no files, no windows.
KeyCommand resolveKey(quint8 key, quint8 lastKey);
