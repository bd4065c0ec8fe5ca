// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"
#include "startwatchoptions.h"

#include <QElapsedTimer>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <vector>
#include <sys/types.h>

// Starts a program, watches its windows appear on the X display through the
// window manager's client list, and prints what it measured as "name: value"
// lines (times in ms from the start or from a click, memory as the PSS of the
// program and its descendants in kB). All waits poll the X server and /proc
// every millisecond: no event tells when another client's pixels have reached
// the screen.
class StartWatch {
public:
    StartWatch(Desktop &desktop, StartWatchOptions options);
    // Ends the program and every process it started, if still running.
    ~StartWatch();

    // The whole run: start, first window mapped and painted, the memory at
    // rest, then with openAt the second window's opening, its memory while
    // open and after closing; then the program is asked to close. False, with
    // the reason in `why`, when something did not happen in time or the
    // program ended early.
    bool run(QString &why);

private:
    bool launch(QString &why);
    // Polls `condition` until it holds: the ms since the start when it did,
    // or none when the program ended or timeoutMs passed first (`why` says which).
    std::optional<double> waitFor(const std::function<bool()> &condition, const QString &what, QString &why);
    // Waits until `ms` since the start have passed, while the program lives.
    bool waitUntil(double ms, QString &why);
    double elapsedMs() const;
    bool running();

    // The first client of the program other than `except` that is shown and not
    // full screen: a full-screen window (the child lock's backdrop, which the
    // program shows before its windows and beneath them) is no window whose
    // opening is measured.
    std::optional<Desktop::WindowId> shownClient(Desktop::WindowId except) const;
    bool showsPicture(Desktop::WindowId window) const;
    // The colours of the grid of points over the page area, row by row; empty
    // when the window cannot be read.
    std::vector<quint32> pageGrid(Desktop::WindowId window) const;
    bool showsPage(Desktop::WindowId window, const std::vector<quint32> &atMapping) const;
    void click(Desktop::WindowId window, QPoint point, QString &why);

    void printRest(const char *when) const;
    void end();

    Desktop &m_desktop;
    StartWatchOptions m_options;
    QImage m_picture;
    QElapsedTimer m_clock;
    pid_t m_pid = 0;
    bool m_ended = false;
};
