// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/codepage1252.h"

namespace {

// The characters of codes 0x80..0x9F; the undefined codes keep their own value.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QChar CodePage1252::character(quint8 code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(HighControls[code - 0x80]);
    return QChar(code);
}

std::optional<quint8> CodePage1252::code(QChar character)
{
    const char16_t unicode = character.unicode();
    if (unicode <= 0xFF && (unicode < 0x80 || unicode > 0x9F))
        return quint8(unicode);
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] == unicode)
            return quint8(0x80 + i);
    }
    return std::nullopt;
}
