// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The program's command line, read before any application object exists, so
// that the check can run without a display. The program never opens a file
// named on its command line: an argument is one of the options below or a
// usage error.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Action {
        Run,        // no argument: the program's windows
        RunLocked,  // --lock: the program's windows with the child lock on
        Check,      // --check [FOLDER]
        Help,       // --help
        Version,    // --version
        UsageError, // anything else; error() says what
    };

    // `arguments` without the program's name.
    static CommandLine parse(const QStringList &arguments);

    Action action() const { return m_action; }
    // --check's folder; empty for the program's own folder.
    QString folder() const { return m_folder; }
    // In the language of the translator installed by the time it is asked.
    QString error() const { return m_error ? tr(m_error).arg(m_errorArgument) : QString(); }

    // The one-line synopsis and the full help text, translated.
    static QString usage();
    static QString help();

private:
    Action m_action = Action::Run;
    QString m_folder;
    const char *m_error = nullptr; // untranslated, with %1 for m_errorArgument
    QString m_errorArgument;
};
