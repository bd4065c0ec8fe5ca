// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

// The surface flood fill of the main window's picture and the colouring book's
// page: every pixel that has the colour of the pixel at `start` and is connected
// to it through its four side neighbours of that colour takes `colour`, opaque.
// Diagonal contact does not connect, so a fill never leaks through a one-pixel
// diagonal line. Colours are compared on red, green and blue only; alpha plays no
// part.
//
// The fill works on Format_RGB32: an image of another format (a page with a
// colour table, 24-bit, with alpha) is converted to it before it is painted,
// which is how a fill colour missing from a colour table still appears solid.
// Nothing is painted, and the image is left exactly as it was (format included),
// when it is null, when `start` lies outside it, or when `colour` already is the
// start pixel's colour. Returns whether pixels were painted.
bool floodFill(QImage &image, QPoint start, QRgb colour);
