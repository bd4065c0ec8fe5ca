// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// What a startwatch run is told on its command line. Points and areas are in
// the client coordinates of the window they belong to.
struct StartWatchOptions {
    // The command to start: the program and its arguments.
    QStringList command;
    // The picture the first window shows at its top-left corner, and the part
    // of it that must be on the screen for the window to count as painted.
    QString picture;
    QRect compared;
    // How long after the start (and after the opened window's page is painted,
    // and after that window closed) the memory is read.
    int settleMs = 3000;
    // Where to click the first window to open a second one, where to click that
    // one to close it, and the part of it whose content tells that it is painted.
    std::optional<QPoint> openAt;
    std::optional<QPoint> closeAt;
    QRect pageArea;
    // The longest wait for any one thing to happen.
    int timeoutMs = 30000;
    // Where the program's output goes.
    QString output = QStringLiteral("/dev/null");
};
