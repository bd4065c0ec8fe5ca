// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What a monkey run is told on its command line.
struct MonkeyOptions {
    int events = 2000;
    quint32 seed = 0;
    QString program;
    QString media;
    // The longest the program's main thread may take to answer a ping.
    int stallLimitMs = 2000;
    // No answer for this long counts as a hang, and ends the run.
    int hangTimeoutMs = 60000;
    // How far the memory may grow from after the warm-up to the end.
    int memoryLimitMb = 50;
    // Events after the window tour that still count as warm-up; -1: a tenth.
    int warmUpEvents = -1;
    // Memory is sampled after every this many events.
    int sampleEvery = 10;
    bool trace = false;
    // The program runs with its child lock (--lock); the events add what a
    // child does to the desktop, and the run ends by typing the exit word.
    bool lock = false;
};
