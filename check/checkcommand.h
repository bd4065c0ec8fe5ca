// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/checkreport.h"

#include <QSize>
#include <QCoreApplication>
#include <QString>

// `purzelbunt --check [FOLDER]`: the media check printed for a parent.
class CheckCommand {
    Q_DECLARE_TR_FUNCTIONS(CheckCommand)

public:
    // Checks `folder` (empty: the program's own folder; a QCoreApplication must
    // exist) and prints the report on standard output. Returns the exit status:
    // 0 when every file the program reads loads, 1 when any would fail for the
    // child, 2 when the folder does not exist (said on standard error).
    static int run(const QString &folder);

    // The printed report: one line per file read (name, what reads it, outcome),
    // its warnings below it, then the set's warnings, the unreachable files and
    // the summary.
    static QString format(const CheckReport &report, const QString &folder, const QSize &screen,
                          bool screenFromDisplay);
};
