// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"
#include "app/lock/childlock.h"
#include "app/commandline.h"
#include "app/program.h"
#include "book/colouringbookwindow.h"
#include "book/palettewindow.h"
#include "check/checkcommand.h"
#include "main/mainwindow.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <memory>

// Sorts the command line into two paths: help, version, usage errors and the check return from
// inside the switch, with at most a QCoreApplication, while both run actions leave it for the
// windowed program. There the Application is built before the Program, and a locked run wires its
// ChildLock to the windows before the main one is shown. The event loop's result becomes the exit
// status.
int main(int argc, char **argv)
{
    // Read before any application object exists: only the windows need a display.
    QStringList arguments;
    // Starts at 1 to skip the program's own name: `purzelbunt --check kit` gives "--check" and
    // "kit".
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    const CommandLine line = CommandLine::parse(arguments);

    switch (line.action()) {
    case CommandLine::Action::Help: {
        QCoreApplication application(argc, argv);
        Application::installTranslation();
        std::fputs(CommandLine::help().toLocal8Bit().constData(), stdout);
        return 0;
    }
    case CommandLine::Action::Version:
        std::printf("purzelbunt %s\n", PURZELBUNT_VERSION);
        return 0;
    case CommandLine::Action::UsageError: {
        QCoreApplication application(argc, argv);
        Application::installTranslation();
        std::fprintf(stderr, "purzelbunt: %s\n%s\n", line.error().toLocal8Bit().constData(),
                     CommandLine::usage().toLocal8Bit().constData());
        return 2;
    }
    case CommandLine::Action::Check: {
        QCoreApplication application(argc, argv);
        Application::installTranslation();
        return CheckCommand::run(line.folder());
    }
    case CommandLine::Action::Run:
    case CommandLine::Action::RunLocked:
        break;
    }

    // Must precede the Application, whose construction settles Qt's platform plugin.
    if (line.action() == CommandLine::Action::RunLocked)
        ChildLock::preferWayland();
    Application application(argc, argv);
    Program program;
    // Declared after `program`, so destroyed before it, while the windows handed over still exist;
    // null in an unlocked run.
    std::unique_ptr<ChildLock> lock;
    if (line.action() == CommandLine::Action::RunLocked) {
        lock = std::make_unique<ChildLock>();
        lock->keepAbove(program.paletteWindow(), program.colouringBook());
        lock->keepOpen(program.mainWindow());
        QObject::connect(lock.get(), &ChildLock::exitRequested, &application, &QCoreApplication::quit);
    }
    program.start();
    return application.exec();
}
