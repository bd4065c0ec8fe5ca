// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "xtestinput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

// The space bar held down through XTEST while it lives, repeated quickly by the
// X server, and what the program's windows receive of it meanwhile. At its end
// the key is released, if it is not yet, and the server's repeat set back.
class HeldSpaceBar : public QObject {
public:
    explicit HeldSpaceBar(XTestInput &input) : m_input(input), m_repeat(input.keyRepeat())
    {
        m_input.setKeyRepeat({200, 10});
        qApp->installEventFilter(this);
        m_input.keyPress(' ');
    }
    ~HeldSpaceBar() override
    {
        release();
        qApp->removeEventFilter(this);
        m_input.setKeyRepeat(m_repeat);
    }

    // Waits until the program has received `count` presses of it.
    bool waitForPresses(int count, int timeoutMs)
    {
        return QTest::qWaitFor([&] { return m_presses >= count; }, timeoutMs);
    }
    int releases() const { return m_releases; }

    void release()
    {
        if (m_held)
            m_input.keyRelease(' ');
        m_held = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key event comes to the window first, then to its widgets. (The
        // type first: some events reach objects already being destroyed.)
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType()
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space)
            ++(event->type() == QEvent::KeyPress ? m_presses : m_releases);
        return false;
    }

private:
    XTestInput &m_input;
    const XTestInput::KeyRepeat m_repeat;
    bool m_held = true;
    int m_presses = 0;
    int m_releases = 0;
};
