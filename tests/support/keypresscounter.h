// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QKeyEvent>

// Counts the presses and the releases of one key as the program's windows
// receive them, however often Qt hands each on to a parent: for a test that
// holds a key down until the X server has repeated it.
class KeyPressCounter : public QObject {
public:
    explicit KeyPressCounter(Qt::Key key) : m_key(key) { qApp->installEventFilter(this); }
    ~KeyPressCounter() override { qApp->removeEventFilter(this); }

    int presses() const { return m_presses; }
    int releases() const { return m_releases; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key event comes to the window first.
        if (watched->isWindowType() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            && static_cast<QKeyEvent *>(event)->key() == m_key)
            ++(event->type() == QEvent::KeyPress ? m_presses : m_releases);
        return false;
    }

private:
    Qt::Key m_key;
    int m_presses = 0;
    int m_releases = 0;
};
