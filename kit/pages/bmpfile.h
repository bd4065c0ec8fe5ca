// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

// Writes Windows bitmap files byte for byte, so that the same picture always
// gives the same file (the row padding included).
namespace BmpFile {

// 1 bit per pixel with a two-colour table, black then white; every pixel of
// `image` that is not black is stored white.
bool writeMono(const QImage &image, const QString &path);
// 24 bits per pixel, no colour table.
bool writeRgb24(const QImage &image, const QString &path);

} // namespace BmpFile
