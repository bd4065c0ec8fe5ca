// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <cstdlib>

// A broken contract of the code under test: libFuzzer takes the abort for a
// crash and keeps the input that caused it.
inline void fuzzCheck(bool holds, const char *contract)
{
    if (holds)
        return;
    std::fprintf(stderr, "Contract broken: %s\n", contract);
    std::abort();
}
