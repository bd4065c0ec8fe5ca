// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

// One sound of the kit spoken by the German voice: its file name, what is said,
// and the voice's pitch (0 to 99) and speed (words per minute).
struct Speech {
    QString file;
    QString text;
    int pitch;
    int speed;

    // Every key card's words, the letters of the three pictures that answer the
    // mouse, the parts of the face, the animals' calls and the smiley's greeting.
    static QList<Speech> all();
};
