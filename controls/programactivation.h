// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

// Watches the program's own record of its active window and emits activated()
// when `window` becomes active coming from another window of the program, or at
// its first activation. Qt reports every activation alike; this one stays quiet
// when the user comes back from another program (the program's record still
// names `window`) and when a modal window hands the focus back.
class ProgramActivation : public QObject {
    Q_OBJECT

public:
    explicit ProgramActivation(QWidget *window);

signals:
    void activated();

private:
    void focusWindowChanged(QWindow *now);

    QWidget *m_window;
    QPointer<QWindow> m_last;
    bool m_lastWasModal = false;
    bool m_seenAny = false;
};
