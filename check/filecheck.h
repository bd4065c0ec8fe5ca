// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/fileoutcome.h"

#include <QCoreApplication>
#include <QString>

// What one file gives the child, through the loaders and settings of the part
// of the program that reads it. Each function reads the file at `path` (which
// exists) and writes nothing.
class FileCheck {
    Q_DECLARE_TR_FUNCTIONS(FileCheck)

public:
    // A picture of the main window (a key's ".jpg", "smiley.bmp"): loaded by its
    // extension; an undecodable file is shown empty; a JPEG picture is decoded as
    // its first repaint decodes it, with the picture view's settings, scaled down
    // to fit `screen` as the window shows it. ok carries the size, for a JPEG
    // picture "baseline" or "progressive", and the size shown when it is scaled.
    static FileOutcome shownPicture(const QString &path, const QSize &screen);

    // A colouring page: every failure to load is an error box. Warns about pixels
    // that are neither black nor white (a fill stops at them) and about a page
    // larger than the page area.
    static FileOutcome colouringPage(const QString &path);

    // A sound as the sound player opens it: its failures are error boxes, one of
    // a format the player cannot read with what it is and a conversion command;
    // a file without a single frame is silent. ok carries the length in seconds
    // and the format when it is no WAVE; a sound of over a minute is warned about.
    static FileOutcome sound(const QString &path);

    // How the check names a sound's libsndfile format (SF_INFO::format); empty for WAVE.
    static QString soundFormat(int format);

    // The animation window's web page, which the browser reads: ok with its size,
    // or what keeps it from being read.
    static FileOutcome webPage(const QString &path);

    // The outcome of a file that the account running the check may not read.
    static FileOutcome unreadable(const QString &path);

    // The size of the page area of the colouring book.
    static constexpr int PageSide = 460;
};
