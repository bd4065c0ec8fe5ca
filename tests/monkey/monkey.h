// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"
#include "dice.h"
#include "memorytrend.h"
#include "monkeyoptions.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSize>
#include <QStringList>

#include <functional>
#include <utility>

class Keyboard;
class ProgramRun;

// Drives the running program with random keys, clicks, double clicks and
// drags over its windows, and checks after every event that it lives, that its
// main thread answers, and that no error box has come up; its memory is
// sampled as it goes. A tour through the windows comes first: it opens the
// colouring book and the animation window once, and it starts the web engine,
// whose memory must be part of the warm-up.
//
// The program's windows are told by what they are, not by their X window:
// the toolkit makes a window's X window anew when it sees fit (the animation
// window gets a new one at each showing). The main window is the first one
// shown; the palette the frameless one; the book the one with a blank title;
// the animation window a modal one of the size it had in the tour, transient
// for no window of the program. Any other window the program shows is an error
// box: a message box is titled, framed and, over a window of the program,
// transient for it; without one, its size tells it from the animation window.
//
// With the lock, the program also shows windows of the lock's own: frameless
// ones that take no focus. The full-screen one is the backdrop, shown before
// the main window; the other one the notice of the way out. The lock makes
// the program's other windows transient for the backdrop, so transient for it
// counts as transient for no window of the program. The lock's windows are no
// targets of the presses on the program's windows; the lock's own events
// press anywhere on the screen, the lock's windows and the window frames
// included, and type the window manager's and the desktops' shortcuts. After each event the lock must hold: the
// backdrop shows, the window manager has rolled up, minimised or maximised no
// window of the program, the focus is on one of them, and no window that is
// not the program's has come up. The run ends by typing the exit word.
class Monkey {
public:
    Monkey(const MonkeyOptions &options, Desktop &desktop, Keyboard &keyboard, ProgramRun &program);

    // Runs the whole of it and prints what it found; true when all is well.
    bool run();

private:
    // In the order the presses choose their targets in, for a seed to repeat
    // its runs from before the backdrop.
    enum class Role { Main, Palette, Book, Animation, Unknown, Backdrop, Notice };

    struct Worst {
        qint64 ns = 0;
        QString when;
    };

    bool tour();
    bool waitForMainWindow();
    bool waitUntil(const std::function<bool()> &done, int timeoutMs,
                   const QString &when = QStringLiteral(" in the window tour"));
    // A ping round trip to the main window and one through the window
    // manager; a failure `when` otherwise.
    bool answers(const QString &when = {});
    // The program's windows that show, with their places, as text to compare.
    QString layout() const;
    bool viewable(Desktop::WindowId window) const;
    // The program's windows with their states, in the window manager's order.
    QList<std::pair<Desktop::WindowId, Desktop::WindowState>> programWindows() const;
    bool isBackdrop(const Desktop::WindowState &state) const;
    bool isLockWindow(const Desktop::WindowState &state) const;
    // Whether `state` is transient for a window of the program that is not the backdrop.
    bool transientForOwn(const Desktop::WindowState &state,
                         const QList<std::pair<Desktop::WindowId, Desktop::WindowState>> &program) const;
    // The program's windows that show now, with what each is.
    QHash<Desktop::WindowId, Role> shownWindows() const;
    Desktop::WindowId shownAs(Role role) const;
    // Fails when a window of the program that is none of its four shows.
    bool errorBoxShows(const QString &when);
    bool clickClient(Desktop::WindowId window, QPoint clientPoint);

    QString playEvent();
    QString typeKey(quint32 which, quint32 key, quint32 modifier);
    QString useMouse(int kind, const quint32 *draws);
    QString playLockedEvent(int kind, const quint32 *draws);
    QString typeChord(const quint32 *draws);
    QString pressDesktop(const quint32 *draws);
    bool check(int event, const QString &what);
    bool backdropShows(const QString &after);
    // The backdrop shows, the window manager has left the program's windows
    // as they were, the focus is on one of them and no other window came up.
    bool lockHolds(const QString &after);
    // Fails when a window that is not the program's, and did not show before
    // it started, shows.
    bool foreignWindowShows(const QString &after);
    QString describeWindow(Desktop::WindowId window) const;
    void sampleMemory(int event);
    bool endProgram();

    static QString roleName(Role role);
    bool fail(const QString &message);
    void printSummary(bool passed, qint64 elapsedMs) const;

    MonkeyOptions m_options;
    Desktop &m_desktop;
    Keyboard &m_keyboard;
    ProgramRun &m_program;
    Dice m_dice;

    Desktop::WindowId m_main = 0;
    QSize m_animationSize;
    QSet<Role> m_shown;
    int m_bookOpenings = 0;
    int m_animationOpenings = 0;
    // The windows of others that showed before the program started.
    QSet<Desktop::WindowId> m_othersAtStart;

    int m_done = 0;
    int m_warmUp = 0;
    QHash<QString, int> m_kinds;
    int m_missedPresses = 0;
    QStringList m_recent;

    Worst m_longestRoundTrip;
    Worst m_longestStall;
    int m_stallsOverLimit = 0;

    qint64 m_startKb = 0;
    MemoryTrend m_memory;

    QString m_failure;
};
