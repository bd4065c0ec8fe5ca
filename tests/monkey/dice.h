// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <random>

// The monkey's only source of chance: a Mersenne twister, whose output the C++
// standard fixes for a given seed, so that a seed repeats a run on any machine.
// The mapping of a draw to a range is done here, not by the standard library's
// distributions, whose results differ between library versions.
class Dice {
public:
    explicit Dice(quint32 seed) : m_engine(seed) {}

    // One raw draw.
    quint32 draw() { return quint32(m_engine()); }

    // A draw mapped onto 0 .. count - 1 (count > 0).
    static int below(quint32 draw, int count) { return int((quint64(draw) * quint64(count)) >> 32); }

    // A draw mapped onto low .. high, both included.
    static int between(quint32 draw, int low, int high) { return low + below(draw, high - low + 1); }

private:
    std::mt19937 m_engine;
};
