#pragma once

#include <QtGlobal>

// State shared within the main window's unit.
namespace PuBu {
// The remembered key: one code page 1252 character code, 0 for none.
extern quint8 LastKey;
// Position in the fill colours of the colour the next fill of the smiley uses, 0 to 7.
extern int FillIndex;
} // namespace PuBu
