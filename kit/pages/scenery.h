// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "linedrawing.h"

#include <QPointF>

// Pieces that several pages share.
namespace Scenery {

// A sun: a round face to colour with short rays around it.
void sun(LineDrawing &d, QPointF centre, qreal radius);
// A fluffy cloud about `width` wide, bumps on top and a flat bottom.
QPainterPath cloud(QPointF centre, qreal width);
// A quaver: a round head to colour, its stem and flag.
void note(LineDrawing &d, QPointF head);

} // namespace Scenery
