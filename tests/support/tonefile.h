// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QList>
#include <QString>

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <vector>

// Writes WAV fixtures with libsndfile: a sequence of sine tones at amplitude
// 0.5, every channel alike. A tone of frequency 0 is silence.
class ToneFile {
public:
    struct Tone {
        double frequency;
        double seconds;
    };

    // `subtype` is a libsndfile sub-format such as SF_FORMAT_PCM_16 of a WAV file,
    // or a whole format with its container (SF_FORMAT_FLAC | SF_FORMAT_PCM_16).
    static bool write(const QString &path, const QList<Tone> &tones, int subtype = SF_FORMAT_PCM_16,
                      int rate = 44100, int channels = 1)
    {
        SF_INFO info {};
        info.samplerate = rate;
        info.channels = channels;
        info.format = (subtype & SF_FORMAT_TYPEMASK) != 0 ? subtype : SF_FORMAT_WAV | subtype;
        SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
        if (!file)
            return false;
        std::vector<float> frames;
        for (const Tone &tone : tones) {
            const auto count = static_cast<long>(std::lround(tone.seconds * rate));
            for (long i = 0; i < count; ++i) {
                const double phase = 2 * std::numbers::pi * tone.frequency * double(i) / rate;
                const auto sample = static_cast<float>(0.5 * std::sin(phase));
                frames.insert(frames.end(), size_t(channels), sample);
            }
        }
        const auto written = sf_writef_float(file, frames.data(), sf_count_t(frames.size() / size_t(channels)));
        sf_close(file);
        return written == sf_count_t(frames.size() / size_t(channels));
    }
};
