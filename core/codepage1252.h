// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QtGlobal>
#include <optional>

// The Western Windows code page 1252, in which a typed key is one 8-bit code.
// Codes 0..127 and 0xA0..0xFF are the same Unicode code points (ASCII and
// Latin-1); 0x80..0x9F hold the code page's own characters (0x80 is the euro
// sign). The five codes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the control characters U+0081 and so on, as Windows converts
// them, so every code has exactly one character and back.
class CodePage1252 {
public:
    // The character of a code; total and one-to-one.
    static QChar character(quint8 code);

    // The code of a character, or none for a character the code page lacks.
    static std::optional<quint8> code(QChar character);
};
