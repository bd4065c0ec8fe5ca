// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class QImage;

// Writes a one-picture Windows icon file, 4 bits per pixel with the standard
// 16-colour palette and an AND transparency mask.
class IcoWriter {
public:
    // `icon` is at most 256 x 256 and its width a multiple of 8; every pixel is
    // either fully transparent or an opaque colour of the standard palette.
    // Returns an empty array when a pixel breaks that rule.
    static QByteArray sixteenColour(const QImage &icon);
};
