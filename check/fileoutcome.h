// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What one media file gives the child when the program reads it.
struct FileOutcome {
    // The program reads the file without a failure the child would meet.
    bool ok = true;
    // ok: the essentials ("640 x 480, baseline", "1.4 s"); otherwise the outcome
    // in the program's words: the error box's text, "shown empty" or "silent".
    QString text;
    // The picture's size where one was read.
    QSize size;
    // Where the child would meet something worse than the parent meant.
    QStringList warnings;
};
