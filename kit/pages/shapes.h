// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

// Path builders for the page drawings, all in page coordinates.
namespace Shapes {

// A smooth closed outline through the points (a closed Catmull-Rom spline).
QPainterPath blob(const QList<QPointF> &points);
// A smooth open curve through the points, from the first to the last.
QPainterPath curve(const QList<QPointF> &points);
// A closed polygon with straight sides.
QPainterPath polygon(const QList<QPointF> &points);
// An open line through the points with straight segments.
QPainterPath polyline(const QList<QPointF> &points);
// An ellipse with centre c and radii rx, ry, turned by degrees clockwise.
QPainterPath ellipse(QPointF c, qreal rx, qreal ry, qreal degrees = 0);
QPainterPath circle(QPointF c, qreal r);
QPainterPath roundRect(const QRectF &r, qreal radius);
// The outline of the path stroked with round ends at the given width, as one
// closed area: bubble letters, thick stems, ropes.
QPainterPath thick(const QPainterPath &centre, qreal width);

} // namespace Shapes
