// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QPainter;
class QRectF;

// A child's xylophone with rainbow bars and two mallets: the emoji font has none.
class XylophoneArt {
public:
    // Draws it as large as fits into `box`, centred.
    static void draw(QPainter &painter, const QRectF &box);
};
