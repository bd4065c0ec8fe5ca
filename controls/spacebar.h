// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeyEvent>

// The space bar puts the colouring book, its palette and the animation window
// away when it is released.
class SpaceBar {
public:
    // Whether `event` is the real release of the space bar, with any modifiers.
    // Holding a key down repeats releases too; those do not count.
    static bool isReleasedBy(const QKeyEvent &event)
    {
        return event.type() == QEvent::KeyRelease && event.key() == Qt::Key_Space
               && !event.isAutoRepeat();
    }
};
