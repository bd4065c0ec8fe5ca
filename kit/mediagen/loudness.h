// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

// The loudness of a sound file as EBU R 128 measures it (ITU-R BS.1770, with
// libebur128): the gated integrated loudness, which weights frequencies as the
// ear does and leaves out the pauses, and the true peak between the samples.
struct Loudness {
    double lufs;       // integrated loudness in LUFS
    double truePeakDb; // true peak in dB relative to full scale (dBTP)

    // Empty when the file does not open or is too short to be measured (less
    // than one 400 ms block).
    static std::optional<Loudness> measure(const QString &path);
};
