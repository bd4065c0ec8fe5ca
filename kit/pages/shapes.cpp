// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shapes.h"

#include <QPainterPathStroker>
#include <QTransform>

namespace Shapes {

// The cubic segment from p1 to p2 of a Catmull-Rom spline with neighbours p0, p3.
static void catmullRom(QPainterPath &path, QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    // The spline's tangent at p1 is (p2 - p0) / 2, and a Bezier control point lies a third of the
    // tangent away, hence the 6. For 0, 6, 12, 18 in a row the controls are 8 and 10. The path
    // must already stand at p1.
    path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
}

QPainterPath blob(const QList<QPointF> &points)
{
    QPainterPath path;
    const qsizetype n = points.size();
    if (n < 3)
        return polygon(points);
    path.moveTo(points[0]);
    // Indices wrap round, so the last segment ends at points[0]. Adding n before taking the
    // remainder keeps the index from going negative at i = 0.
    for (qsizetype i = 0; i < n; ++i)
        catmullRom(path, points[(i + n - 1) % n], points[i], points[(i + 1) % n], points[(i + 2) % n]);
    path.closeSubpath();
    return path;
}

QPainterPath curve(const QList<QPointF> &points)
{
    QPainterPath path;
    const qsizetype n = points.size();
    if (n < 3)
        return polyline(points);
    path.moveTo(points[0]);
    // The end points have no outer neighbour, so they stand in for it themselves.
    for (qsizetype i = 0; i + 1 < n; ++i)
        catmullRom(path, points[i > 0 ? i - 1 : 0], points[i], points[i + 1], points[i + 2 < n ? i + 2 : n - 1]);
    return path;
}

QPainterPath polygon(const QList<QPointF> &points)
{
    QPainterPath path = polyline(points);
    path.closeSubpath();
    return path;
}

QPainterPath polyline(const QList<QPointF> &points)
{
    QPainterPath path;
    // No points give an empty path; a single one gives just a start position.
    if (points.isEmpty())
        return path;
    path.moveTo(points[0]);
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}

QPainterPath ellipse(QPointF c, qreal rx, qreal ry, qreal degrees)
{
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    QTransform t;
    // Applied from the last call up: centre to the origin, turn, and back, so the ellipse turns in
    // place.
    t.translate(c.x(), c.y());
    t.rotate(degrees);
    t.translate(-c.x(), -c.y());
    return t.map(path);
}

QPainterPath circle(QPointF c, qreal r)
{
    return ellipse(c, r, r);
}

QPainterPath roundRect(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath thick(const QPainterPath &centre, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // A stroke's outline can cross itself at bends. simplified() merges the overlaps; otherwise
    // area() would draw those inner edges as lines.
    return stroker.createStroke(centre).simplified();
}

} // namespace Shapes
