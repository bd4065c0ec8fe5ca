// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <vector>

// Figures of the benchmarks' timings. Neither takes an empty list.
namespace Timings {

// The middle value (the upper one of the two middle values of an even count).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The smallest value that at least 90 % of the values do not exceed.
inline double percentile90(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[(values.size() * 9 + 9) / 10 - 1];
}

} // namespace Timings
