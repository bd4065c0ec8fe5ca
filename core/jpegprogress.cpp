// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/jpegprogress.h"

#include <algorithm>
#include <chrono>
#include <cmath>

// Turns decoder states into throttled Running reports: update() checks the elapsed time, then
// whether the percentage changed, and only then works out the band of rows and calls the callback.
JpegProgress::JpegProgress(ProgressFn report, Clock clock)
    : m_report(std::move(report)), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = &JpegProgress::monotonicMs;
}

qint64 JpegProgress::monotonicMs()
{
    using namespace std::chrono;
    return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int JpegProgress::percentDone(const State &state)
{
    if (state.totalPasses <= 0)
        return 0;
    // With 1 of 2 passes completed and the counter at 50 of 200, the result is floor(100 * 1.25 /
    // 2) = 62.
    const double inPass = state.passLimit > 0 ? double(state.passCounter) / double(state.passLimit) : 0.0;
    const double percent = std::floor(100.0 * (state.completedPasses + inPass) / state.totalPasses);
    return int(std::clamp(percent, 0.0, 100.0));
}

void JpegProgress::update(const State &state)
{
    if (!m_report)
        return;
    const qint64 now = m_clock();
    // The first call only starts the wait.
    if (!m_notedTime) {
        m_notedTime = now;
        return;
    }
    if (now - *m_notedTime < ThrottleMs)
        return;
    // Restarts the wait even if an unchanged percentage then suppresses the report.
    m_notedTime = now;

    const int percent = percentDone(state);
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;

    // Moves only when a report is sent, so the next band includes rows from suppressed updates.
    const int top = m_lastScanline;
    const int bottom = state.outputScanline < top ? state.outputHeight : state.outputScanline;
    m_lastScanline = state.outputScanline;
    const QRect band(0, top, state.outputWidth, bottom - top);
    m_report(ProgressStage::Running, percent, bottom - top >= RedrawRows, band);
}
