// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPainterPath>
#include <QTransform>

// One colouring page being drawn. Shapes are painted in page coordinates
// (0..460), anti-aliased at a multiple of the page size, and reduced at the end
// to a page of pure black lines on pure white: the program's fill floods exact
// colours, so any grey pixel would stop a fill half way.
class LineDrawing
{
public:
    static constexpr int PageSize = 460;
    // The usual line width, in page pixels. Lines stay at least 3 pixels wide
    // after thresholding, so no fill slips through a diagonal step.
    static constexpr qreal Pen = 5;
    // Finer lines for inner details (folds, frets, window bars).
    static constexpr qreal ThinPen = 3.5;
    // The finest lines, whiskers and strings: still 3 pixels.
    static constexpr qreal HairPen = 3;
    // White patches smaller than this (in pixels) are blacked out on the page:
    // no child can hit them, and a fill that misses them leaves white specks.
    static constexpr int MinArea = 40;

    LineDrawing();

    // Places the shapes that follow: each path is mapped by t before it is
    // painted, while line widths stay as given.
    void setPlacement(const QTransform &t);

    // A closed area: filled white, covering whatever lies beneath, and outlined.
    void area(const QPainterPath &path, qreal pen = Pen);
    // Lines only; whatever the path encloses stays as it was.
    void line(const QPainterPath &path, qreal pen = Pen);
    // Solid black: eyes, nostrils and other details too small to colour.
    void solid(const QPainterPath &path);

    // The finished page: 460 x 460, Format_Mono with colour 0 black and colour 1
    // white, and no white patch smaller than MinArea.
    QImage page() const;

private:
    static constexpr int Scale = 4;
    void paint(const QPainterPath &path, const QPen &pen, const QBrush &brush);

    QImage m_canvas; // PageSize * Scale square, grey levels in an RGB32 image
    QTransform m_placement;
};
