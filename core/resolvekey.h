#pragma once

#include "core/keycommand.h"

#include <QtGlobal>

// The key table: what the main window does with the typed character Key
// (a code of the Windows code page 1252) when LastKey is the remembered key
// (0 = none). Ignored is set exactly when Key equals LastKey. Every code that
// is not special names the files of its character: the character followed by
// ".jpg" and ".wav", the character as CodePage1252 gives it, case kept.
// Pure: no state, no files, no windows.
KeyCommand ResolveKey(quint8 Key, quint8 LastKey);
