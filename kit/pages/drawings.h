// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linedrawing.h"

// The nine colouring pages, in the order of the book's page buttons.
void drawMusicians(LineDrawing &d);   // donkey, dog, cat and rooster stacked up
void drawSailingShip(LineDrawing &d);
void drawFarm(LineDrawing &d);        // barn, silo and a cow in front
void drawAeroplane(LineDrawing &d);   // propeller plane under clouds
void drawCatOnBlocks(LineDrawing &d); // cat on blocks lettered A, B, C
void drawCottage(LineDrawing &d);     // cottage with a smoking chimney
void drawGuitarCat(LineDrawing &d);   // cat playing a guitar
void drawBirdhouse(LineDrawing &d);   // bird at a birdhouse on a post
void drawHippo(LineDrawing &d);       // hippopotamus in a tutu

using Drawing = void (*)(LineDrawing &);
inline constexpr Drawing Drawings[] = {
    drawMusicians, drawSailingShip, drawFarm, drawAeroplane, drawCatOnBlocks,
    drawCottage, drawGuitarCat, drawBirdhouse, drawHippo,
};
