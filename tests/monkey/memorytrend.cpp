// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memorytrend.h"

#include <algorithm>

void MemoryTrend::add(qint64 kb)
{
    m_samples.append(kb);
}

qsizetype MemoryTrend::count() const
{
    return m_samples.size();
}

bool MemoryTrend::enough() const
{
    return m_samples.size() >= 30;
}

// Rounds down but gives at least 1: 35 samples give 3, and so do 30. With no samples the callers'
// qMin() cuts the 1 to 0, and median() gets an empty list.
qsizetype MemoryTrend::tenth() const
{
    return qMax<qsizetype>(1, m_samples.size() / 10);
}

qint64 MemoryTrend::afterWarmUpKb() const
{
    return median(m_samples.first(qMin(tenth(), m_samples.size())));
}

qint64 MemoryTrend::atEndKb() const
{
    return median(m_samples.last(qMin(tenth(), m_samples.size())));
}

qint64 MemoryTrend::highestKb() const
{
    return m_samples.isEmpty() ? 0 : *std::max_element(m_samples.cbegin(), m_samples.cend());
}

// Negative when the memory shrank, which passes any limit.
qint64 MemoryTrend::growthKb() const
{
    return atEndKb() - afterWarmUpKb();
}

// Takes its list by value, as sorting m_samples itself would lose the order in time that first()
// and last() need.
qint64 MemoryTrend::median(QList<qint64> samples)
{
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const qsizetype middle = samples.size() / 2;
    // An even count takes the mean of the middle two: 100, 104, 110, 200 give 107.
    return samples.size() % 2 ? samples.at(middle) : (samples.at(middle - 1) + samples.at(middle)) / 2;
}
