// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "loudness.h"

#include <QFile>

#include <ebur128.h>
#include <sndfile.h>

#include <cmath>
#include <memory>
#include <vector>

// Decodes the file in blocks, feeds them to one libebur128 state and asks it for loudness and peak
// after the last block, so a long file needs no more memory than a short one. The unique pointers
// release file and state on every return.
std::optional<Loudness> Loudness::measure(const QString &path)
{
    SF_INFO info {};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE *)> file(
        sf_open(QFile::encodeName(path).constData(), SFM_READ, &info), sf_close);
    if (!file)
        return std::nullopt;
    const std::unique_ptr<ebur128_state, void (*)(ebur128_state *)> state(
        ebur128_init(unsigned(info.channels), unsigned(info.samplerate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
        [](ebur128_state *s) { ebur128_destroy(&s); });
    if (!state)
        return std::nullopt;

    std::vector<float> frames(4096 * std::size_t(info.channels));
    sf_count_t read;
    while ((read = sf_readf_float(file.get(), frames.data(), 4096)) > 0) {
        if (ebur128_add_frames_float(state.get(), frames.data(), std::size_t(read)) != EBUR128_SUCCESS)
            return std::nullopt;
    }

    double lufs = 0;
    // Silence gives minus infinity with a success code, so the value itself is tested too.
    if (ebur128_loudness_global(state.get(), &lufs) != EBUR128_SUCCESS || !std::isfinite(lufs))
        return std::nullopt;
    double peak = 0;
    for (int channel = 0; channel < info.channels; ++channel) {
        double p = 0;
        if (ebur128_true_peak(state.get(), unsigned(channel), &p) != EBUR128_SUCCESS)
            return std::nullopt;
        // The loudest channel decides.
        peak = std::max(peak, p);
    }
    // The peak is an amplitude: 1.0 gives 0 dB, 0.5 about -6.
    return Loudness {lufs, 20 * std::log10(peak)};
}
