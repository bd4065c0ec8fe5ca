// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

// The program's application object, set up alike for the program and for the
// tests that run its windows: the X11 platform unless one was chosen (the
// program places its own windows, which Wayland does not allow; in a Wayland
// session it runs through XWayland), no shader caches on disk, the
// application's name and icon, and the parents' texts in the locale's language.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);

    // Installs the translation of the parents' texts (the command line's, the
    // check's, the child lock's) for the system locale's languages, from the
    // application library's resources, into the application object that
    // exists, which owns it; English, the texts' own language, when there is none.
    static void installTranslation();

    // The net under the rule that every handler runs inside the error report: an
    // exception that a handler or event filter lets escape ends that delivery and is
    // reported like one from ErrorReport::guard() (the error box; nothing for
    // SilentAbort), instead of unwinding through Qt, which cannot take it. Such an
    // event counts as handled: true is returned, so no caller hands it on to
    // another receiver after its handler failed part-way.
    bool notify(QObject *receiver, QEvent *event) override;
};
