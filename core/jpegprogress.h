// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/progressstage.h"

#include <QRect>
#include <QtGlobal>

#include <functional>
#include <optional>

// Turns the decoder's progress-monitor calls into the running reports of one
// decoding. The first call only notes the time. A later call less than 500 ms
// after the time last noted is dropped; otherwise the time is noted again and the
// percentage is computed (see percentDone). It is reported only when it differs
// from the percentage reported last (0 before the first report), together with
// the band of rows decoded since the last report: from the row reported last to
// the current output row, or to the last row when the pass has started again from
// the top. RedrawNow is true for a band at least 4 rows high.
class JpegProgress {
public:
    using ProgressFn = std::function<void(ProgressStage stage, int percentDone, bool redrawNow,
                                          const QRect &band)>;
    // Milliseconds from any fixed start, never going back.
    using Clock = std::function<qint64()>;

    // The decoder's state at one progress-monitor call.
    struct State {
        int completedPasses = 0;
        int totalPasses = 1;
        long passCounter = 0;
        long passLimit = 1;
        int outputScanline = 0;
        int outputWidth = 0;
        int outputHeight = 0;
    };

    static constexpr qint64 ThrottleMs = 500;
    static constexpr int RedrawRows = 4;

    // An empty report function makes update() do nothing; an empty clock means
    // the system's monotonic clock.
    JpegProgress(ProgressFn report, Clock clock);

    // The system's monotonic clock in milliseconds.
    static qint64 monotonicMs();

    // One progress-monitor call. Exceptions of the report function pass through.
    void update(const State &state);

    // The whole part of 100 x (completed passes + units done in the current pass /
    // units in the current pass) / total passes, kept within 0..100 (the decoder's
    // own estimates may overshoot; an empty pass or pass count counts as 0).
    static int percentDone(const State &state);

private:
    ProgressFn m_report;
    Clock m_clock;
    std::optional<qint64> m_notedTime;
    int m_lastPercent = 0;
    int m_lastScanline = 0;
};
