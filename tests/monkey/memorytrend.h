// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QtGlobal>

// The program's memory over a run after its warm-up, and the rule that calls
// it flat: the median of the last tenth of the samples is at most the limit
// above the median of the first tenth. Medians, because a sample taken while
// the web page is open, or just while a picture is being decoded, stands out
// from its neighbours without anything having leaked.
class MemoryTrend {
public:
    void add(qint64 kb);
    qsizetype count() const;
    // Whether there are samples enough for a verdict: a tenth must hold three.
    bool enough() const;
    qint64 afterWarmUpKb() const;
    qint64 atEndKb() const;
    qint64 highestKb() const;
    qint64 growthKb() const;

private:
    static qint64 median(QList<qint64> samples);
    qsizetype tenth() const;

    QList<qint64> m_samples;
};
