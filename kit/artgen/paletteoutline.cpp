// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paletteoutline.h"

#include <QList>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int kWidth = 275;
constexpr int kHeight = 192;
const QRgb kCream = qRgb(245, 242, 204);
const QRgb kWhite = qRgb(255, 255, 255);
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The outer edge, clockwise from the top: the upper lobe ends in a rounded tip at
// the right, above the notch; the lower lobe carries the bottom right swatch. The
// points are tuned so that the picture's cream covers 39,472 pixels in 230 runs.
const QList<QPointF> kBody = {
    {139.5, 0.3},   {180, 4.8},    {213, 15.5},   {238, 28.5},   {256, 42},
    {268, 55},      {274.2, 67.5}, {270, 77},     {263, 84},     {261, 100},
    {263, 118},     {262, 136},    {252.5, 154},  {232, 171.5},  {204, 183.5},
    {170, 189.0},   {134, 190.65}, {94, 189.2},   {58, 181},     {29, 162.5},
    {9, 138},       {-0.3, 110},   {2, 88},       {6, 71},       {16, 55.6},
    {32.5, 37},     {60, 18.2},    {99, 4.8},
};

// The notch: a narrow rounded tip opening into a wide mouth at the right-hand
// edge; its outer part lies beyond the picture.
const QList<QPointF> kNotch = {
    {234, 75.4},    {238.6, 79.4}, {248, 82.6},   {261.5, 85.2}, {285, 88},
    {305, 100},     {295, 117},    {272, 116},    {252, 113.2},  {238, 111.0},
    {228.5, 107.8}, {222.8, 101},  {221.6, 93},   {224.5, 84.5}, {229.8, 77.8},
};

// The thumb hole: its top lies between the pixel centres of rows 71 and 72.
const QPointF kHoleCentre(172, 87.05);
constexpr double kHoleRadiusX = 25.2;
constexpr double kHoleRadiusY = 15.0;

// An edge position that the picture must reach exactly at one row.
struct Pin {
    int row;
    double x;
};

// Pins of the cream runs: each run's first pixel and the first white pixel after it.
const QList<Pin> kBodyLeftPins = {{0, 131}, {72, 5}, {79, 3}, {90, 1}, {106, 0}, {190, 111}};
const QList<Pin> kBodyRightPins = {{0, 148}, {72, 273}, {79, 267}, {190, 145}};
const QList<Pin> kHoleLeftPins = {{72, 164}, {79, 150}, {90, 148}};
const QList<Pin> kHoleRightPins = {{72, 178}, {79, 192}, {90, 197}};
const QList<Pin> kNotchLeftPins = {{79, 231}, {90, 222}, {106, 225}};
const QList<Pin> kNotchRightPins = {{79, 238}};

// Rows further than this from a pin are left as drawn.
constexpr double kPinReach = 12;

// A closed centripetal Catmull-Rom curve through `points`: smooth, without cusps
// or loops between close points.
QPolygonF smoothClosed(const QList<QPointF> &points, int steps)
{
    QPolygonF curve;
    const qsizetype n = points.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF p0 = points[(i + n - 1) % n], p1 = points[i];
        const QPointF p2 = points[(i + 1) % n], p3 = points[(i + 2) % n];
        auto knot = [](double t, QPointF a, QPointF b) {
            return t + std::sqrt(std::hypot(b.x() - a.x(), b.y() - a.y()));
        };
        const double t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
        for (int s = 0; s < steps; ++s) {
            const double t = t1 + (t2 - t1) * s / steps;
            const QPointF a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1;
            const QPointF a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2;
            const QPointF a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3;
            const QPointF b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2;
            const QPointF b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3;
            curve << (t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2;
        }
    }
    return curve;
}

QPolygonF hole()
{
    QPolygonF curve;
    constexpr int steps = 720;
    for (int s = 0; s < steps; ++s) {
        const double a = 2 * std::numbers::pi * s / steps;
        curve << kHoleCentre + QPointF(kHoleRadiusX * std::cos(a), kHoleRadiusY * std::sin(a));
    }
    return curve;
}

// Where the closed polygon crosses the horizontal line at `y`, left to right.
QList<double> crossings(const QPolygonF &polygon, double y)
{
    QList<double> xs;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if ((a.y() <= y) != (b.y() <= y))
            xs << a.x() + (y - a.y()) / (b.y() - a.y()) * (b.x() - a.x());
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The left and right edges of a closed outline for each row, taken at the row's
// pixel centres; kNone where the row misses it. The outline must be crossed at
// most twice by any row.
void edges(const QPolygonF &outline, QList<double> &left, QList<double> &right)
{
    left.fill(kNone, kHeight);
    right.fill(kNone, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const QList<double> xs = crossings(outline, y + 0.5);
        if (xs.size() != 0 && xs.size() != 2)
            qFatal("row %d crosses an outline %d times", y, int(xs.size()));
        if (xs.size() == 2) {
            left[y] = xs[0];
            right[y] = xs[1];
        }
    }
}

// Moves an edge so that it meets every pin exactly. Each pin's correction fades
// out smoothly before the neighbouring pins and within kPinReach rows, so the
// edge keeps its drawn course elsewhere.
void pin(QList<double> &edge, const QList<Pin> &pins)
{
    const QList<double> drawn = edge;
    for (qsizetype i = 0; i < pins.size(); ++i) {
        const Pin &p = pins[i];
        if (std::isnan(drawn[p.row]))
            qFatal("the outline misses its pinned row %d", p.row);
        double reach = kPinReach;
        for (qsizetype j = 0; j < pins.size(); ++j) {
            if (j != i)
                reach = std::min(reach, double(std::abs(pins[j].row - p.row)));
        }
        const double shift = p.x - drawn[p.row];
        for (int y = 0; y < kHeight; ++y) {
            const double t = std::abs(y - p.row) / reach;
            if (t < 1 && !std::isnan(edge[y]))
                edge[y] += shift * std::pow(std::cos(t * std::numbers::pi / 2), 2);
        }
        edge[p.row] = p.x;
    }
}

// The first pixel whose centre lies at or right of `x`.
int pixelAt(double x)
{
    return std::clamp(int(std::ceil(x - 0.5)), 0, kWidth);
}

void fillRun(QImage &image, int y, int from, int to, QRgb colour)
{
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = from; x < to; ++x)
        line[x] = colour;
}

} // namespace

QImage PaletteOutline::background()
{
    QList<double> bodyLeft, bodyRight, holeLeft, holeRight, notchLeft, notchRight;
    edges(smoothClosed(kBody, 48), bodyLeft, bodyRight);
    edges(hole(), holeLeft, holeRight);
    edges(smoothClosed(kNotch, 48), notchLeft, notchRight);
    pin(bodyLeft, kBodyLeftPins);
    pin(bodyRight, kBodyRightPins);
    pin(holeLeft, kHoleLeftPins);
    pin(holeRight, kHoleRightPins);
    pin(notchLeft, kNotchLeftPins);
    pin(notchRight, kNotchRightPins);

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kWhite);
    for (int y = 0; y < kHeight; ++y) {
        if (std::isnan(bodyLeft[y]))
            continue;
        fillRun(image, y, pixelAt(bodyLeft[y]), pixelAt(bodyRight[y]), kCream);
        if (!std::isnan(holeLeft[y]))
            fillRun(image, y, pixelAt(holeLeft[y]), pixelAt(holeRight[y]), kWhite);
        if (!std::isnan(notchLeft[y]))
            fillRun(image, y, pixelAt(notchLeft[y]), pixelAt(notchRight[y]), kWhite);
    }
    return image;
}

QPainterPath PaletteOutline::path()
{
    QPainterPath body, cuts;
    body.addPolygon(smoothClosed(kBody, 48));
    body.closeSubpath();
    cuts.addPolygon(hole());
    cuts.closeSubpath();
    cuts.addPolygon(smoothClosed(kNotch, 48));
    cuts.closeSubpath();
    return body.subtracted(cuts);
}
