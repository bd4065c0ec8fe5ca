// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRgb>
#include <QtGlobal>

// A colour as the program stores it: red, green and blue in the order 0x00BBGGRR
// (the reverse of QRgb's 0xAARRGGBB).
using TColor = quint32;

inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clYellow = 0x00FFFF;

// The opaque QRgb of a stored colour; the top byte of the stored value is ignored.
constexpr QRgb toRgb(TColor colour)
{
    return qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The stored value of a QRgb; its alpha is dropped.
constexpr TColor toTColor(QRgb rgb)
{
    return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}
