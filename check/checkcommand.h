// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/checkreport.h"

#include <QCoreApplication>
#include <QSize>
#include <QCoreApplication>
#include <QString>

// `purzelbunt --check [FOLDER]`: the media check printed for a parent.
class CheckCommand {
    Q_DECLARE_TR_FUNCTIONS(CheckCommand)

public:
    // Checks the media layers the child gets (a QCoreApplication must exist),
    // with `folder`, unless it is empty, in the place of the parents' folder, and
    // prints the report on standard output. Returns the exit status: 0 when every
    // file the program reads loads, 1 when any would fail for the child (a
    // special file of a media name among them), 2 when the folder does not exist
    // (said on standard error).
    static int run(const QString &folder);

    // The printed report: the layers, one line per file read (name, what reads
    // it, its layer, outcome) with the file it replaces and its warnings below
    // it, then the set's warnings, the names to put right, the unreachable files
    // and the summary. `givenFolder` is the folder given to the check, or empty.
    static QString format(const CheckReport &report, const QString &givenFolder, const QSize &screen,
                          bool screenFromDisplay);
};
