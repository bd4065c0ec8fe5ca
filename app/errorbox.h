// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Shows a report of the application-wide error report: a modal message box with
// the error icon, one OK button and the application title as its caption, over
// the topmost modal window, or else over the active window.
class ErrorBox {
public:
    static void show(const QString &text);
};
