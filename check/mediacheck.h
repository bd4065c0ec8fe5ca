// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/checkreport.h"
#include "core/medialayers.h"

#include <QCoreApplication>
#include <QSize>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// Checks every file the program reads from the media layers, by the program's
// own name lookup and loaders: each typed character's picture and sound, the
// space key's smiley, the sounds of the three region pictures, the nine
// colouring pages, the animation window's page and sound. Reads, never writes;
// needs no display.
class MediaCheck {
    Q_DECLARE_TR_FUNCTIONS(MediaCheck)

public:
    // What pictures are measured against when no display tells the screen's size.
    static constexpr QSize CommonScreen {1366, 768};

    // The report for `layers`: the files the child gets, each from the first
    // layer that holds its name, and what the layers above the kit hold besides;
    // pictures are measured against `screen`. The program folder of the
    // windows' lookup is left as it is.
    static CheckReport run(const MediaLayers &layers, const QSize &screen);

    // The key that types `code`, as a parent reads it: the character itself, or
    // its key's name for control characters and blanks ("Enter", "Ctrl+A", "space").
    static QString keyLabel(quint8 code);
};
