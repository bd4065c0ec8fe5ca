// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sound/audiodevice.h"

#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

// What SDL's disk driver wrote: the samples really handed to the device, in
// the format the player asks for (the disk driver grants it unchanged).
// Analysed in blocks of 20 ms: each block is silence, or a tone whose
// frequency is told by its zero crossings.
class DiskOutput {
public:
    struct Run {
        int frequency; // 0: silence
        double seconds;
        // Measured over the run's inner blocks, whose edges a cut cannot blur; 0
        // for runs of fewer than three blocks.
        double hertz = 0;
    };

    static constexpr int Rate = AudioDevice::RequestedRate;
    static constexpr int Channels = AudioDevice::RequestedChannels;
    static constexpr int BlockFrames = Rate / 50;

    explicit DiskOutput(QString path = {}) : m_path(std::move(path)) {}

    QString path() const { return m_path; }

    // Frames written so far.
    qint64 frames() const
    {
        return QFile(m_path).size() / qint64(Channels * sizeof(float));
    }

    double seconds() const { return double(frames()) / Rate; }

    // The runs of like blocks from frame `from` on, naming each tone by the
    // nearest of `tones` (Hz) within 20 %, other sound as -1. Runs shorter
    // than `minSeconds` (the edges of cut-off sounds) are dropped and their
    // neighbours joined.
    QList<Run> runs(const QList<int> &tones, qint64 from = 0, double minSeconds = 0.05) const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        file.seek(from * qint64(Channels * sizeof(float)));
        const QByteArray bytes = file.readAll();
        const auto *samples = reinterpret_cast<const float *>(bytes.constData());
        const qint64 count = bytes.size() / qint64(Channels * sizeof(float));

        QList<Block> blocks;
        for (qint64 start = 0; start + BlockFrames <= count; start += BlockFrames)
            blocks.append(classify(samples + start * Channels, start > 0, tones));

        QList<Run> runs;
        for (qsizetype first = 0; first < blocks.size();) {
            qsizetype end = first;
            int innerCrossings = 0;
            while (end < blocks.size() && blocks[end].frequency == blocks[first].frequency)
                innerCrossings += blocks[end++].crossings;
            const qsizetype length = end - first;
            Run run {blocks[first].frequency, double(length * BlockFrames) / Rate};
            if (length >= 3) {
                innerCrossings -= blocks[first].crossings + blocks[end - 1].crossings;
                run.hertz = innerCrossings / 2.0 / (double((length - 2) * BlockFrames) / Rate);
            }
            if (run.seconds >= minSeconds)
                runs.append(run);
            first = end;
        }
        return join(runs);
    }

    // The total time of `frequency` from frame `from` on.
    double secondsOf(int frequency, const QList<int> &tones, qint64 from = 0) const
    {
        double total = 0;
        for (const Run &run : runs(tones, from, 0))
            total += run.frequency == frequency ? run.seconds : 0;
        return total;
    }

    // The largest magnitude of a sample from frame `from` on.
    float peak(qint64 from = 0) const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        file.seek(from * qint64(Channels * sizeof(float)));
        const QByteArray bytes = file.readAll();
        const auto *samples = reinterpret_cast<const float *>(bytes.constData());
        float result = 0;
        for (qsizetype i = 0; i < bytes.size() / qsizetype(sizeof(float)); ++i)
            result = std::max(result, std::abs(samples[i]));
        return result;
    }

private:
    struct Block {
        int frequency;
        int crossings;
    };

    // The crossing from the frame before the block counts with the block.
    static Block classify(const float *frames, bool hasFrameBefore, const QList<int> &tones)
    {
        double energy = 0;
        int crossings = 0;
        for (int i = 0; i < BlockFrames; ++i) {
            const float left = frames[i * Channels];
            energy += double(left) * left;
            if ((i > 0 || hasFrameBefore) && (left >= 0) != (frames[(i - 1) * Channels] >= 0))
                ++crossings;
        }
        if (std::sqrt(energy / BlockFrames) < 0.02)
            return {0, crossings};
        const double frequency = crossings * 50.0 / 2;
        for (int tone : tones) {
            if (std::abs(frequency - tone) <= 0.2 * tone)
                return {tone, crossings};
        }
        return {-1, crossings};
    }

    static QList<Run> join(const QList<Run> &runs)
    {
        QList<Run> joined;
        for (const Run &run : runs) {
            if (!joined.isEmpty() && joined.back().frequency == run.frequency) {
                Run &last = joined.back();
                // The longer part's measure stands for the joined run.
                if (run.seconds > last.seconds)
                    last.hertz = run.hertz;
                last.seconds += run.seconds;
            } else {
                joined.append(run);
            }
        }
        return joined;
    }

    QString m_path;
};
