// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scenery.h"
#include "shapes.h"

#include <cmath>

using namespace Shapes;

namespace Scenery {

// Builds small pieces of scenery from a given position: the sun and the note are painted straight
// onto the drawing, while the cloud is only returned as a path for its caller to paint.
void sun(LineDrawing &d, QPointF centre, qreal radius)
{
    d.area(circle(centre, radius));
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees keeps rays off the horizontal and vertical.
        const qreal a = (i * 45.0 + 22.5) * M_PI / 180.0;
        const QPointF dir(std::cos(a), std::sin(a));
        // For a radius of 28 a ray runs from 37 to 50, clear of the disc's outline.
        d.line(polyline({centre + (radius + 9) * dir, centre + (radius + 22) * dir}));
    }
}

QPainterPath cloud(QPointF c, qreal w)
{
    const qreal h = w * 0.45;
    return blob({c + QPointF(-w / 2, h * 0.3), c + QPointF(-w * 0.42, -h * 0.15), c + QPointF(-w * 0.26, -h * 0.2),
                 c + QPointF(-w * 0.14, -h * 0.6), c + QPointF(w * 0.1, -h * 0.62), c + QPointF(w * 0.24, -h * 0.28),
                 c + QPointF(w * 0.42, -h * 0.2), c + QPointF(w / 2, h * 0.26), c + QPointF(w * 0.3, h * 0.42),
                 c + QPointF(-w * 0.3, h * 0.42)});
}

void note(LineDrawing &d, QPointF head)
{
    // The stem starts inside the head, which is painted last and covers its lower end.
    d.line(polyline({head + QPointF(9, -2), head + QPointF(9, -44)}));
    d.line(curve({head + QPointF(9, -44), head + QPointF(20, -34), head + QPointF(22, -22)}));
    d.area(ellipse(head, 12, 9, -20));
}

} // namespace Scenery
