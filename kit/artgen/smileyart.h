// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

class QPainter;
class QRectF;

// The program's smiley: the start picture and the icon share one drawing.
class SmileyArt {
public:
    // 300 x 300 on silver. The face is one 4-connected area of exactly yellow
    // 255,255,0 holding the point 75,75: everything that meets the yellow is drawn
    // without smoothing, so the main window's flood fill reaches the whole face.
    static QImage startPicture();

    // `size` square on a transparent ground, smooth throughout (desktop icon).
    static QImage largeIcon(int size);

    // 32 x 32: every opaque pixel is one of the standard 16 colours, every other
    // pixel fully transparent, ready for a 16-colour icon.
    static QImage smallIcon();

private:
    // Draws the face filling `box`. With `crispYellow`, the face's yellow is
    // drawn without smoothing and every shape on it is drawn aliased.
    static void paintFace(QPainter &painter, const QRectF &box, bool crispYellow);
};
