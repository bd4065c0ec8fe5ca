// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandline.h"

namespace {

// One option: its name, whether it takes an optional folder, what it asks for.
// A new option is one more row here and a case in main().
struct Option {
    const char *name;
    bool takesFolder;
    CommandLine::Action action;
    const char *help;
};

constexpr Option options[] = {
    {"--lock", false, CommandLine::Action::RunLocked,
     "child lock: the program keeps the keyboard and the mouse\n"
     "                    while it runs, so that the desktop's shortcuts (Alt+F4,\n"
     "                    Alt+Tab, the Super key), its panels and the title bars'\n"
     "                    buttons do nothing, and covers the desktop behind its\n"
     "                    windows; end it by typing purzelbunt. A Wayland desktop\n"
     "                    keeps its own shortcuts."},
    {"--check", true, CommandLine::Action::Check,
     "check the media files of FOLDER (by default the program's\n"
     "                    own folder) and print what a child would meet for each"},
    {"--help", false, CommandLine::Action::Help, "show this help and exit"},
    {"--version", false, CommandLine::Action::Version, "show the version and exit"},
};

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    if (arguments.isEmpty())
        return line;
    const QString &first = arguments.front();
    for (const Option &option : options) {
        if (first != QLatin1String(option.name))
            continue;
        const qsizetype allowed = option.takesFolder ? 2 : 1;
        if (arguments.size() > allowed) {
            line.m_action = Action::UsageError;
            line.m_error = QStringLiteral("too many arguments after %1").arg(first);
            return line;
        }
        line.m_action = option.action;
        if (arguments.size() == 2)
            line.m_folder = arguments.at(1);
        return line;
    }
    line.m_action = Action::UsageError;
    line.m_error = first.startsWith(QLatin1Char('-'))
        ? QStringLiteral("unknown option %1").arg(first)
        : QStringLiteral("%1: the program opens no files; it reads its own folder").arg(first);
    return line;
}

QString CommandLine::usage()
{
    return QStringLiteral("Usage: purzelbunt [--lock | --check [FOLDER] | --help | --version]");
}

QString CommandLine::help()
{
    QString text = usage() + QStringLiteral(
        "\n\nPictures and sounds for small children, one for every key. Without an option\n"
        "the program opens its window and reads its pictures and sounds from its own\n"
        "folder.\n\nOptions:\n");
    for (const Option &option : options) {
        QString name = QLatin1String(option.name);
        if (option.takesFolder)
            name += QStringLiteral(" [FOLDER]");
        text += QStringLiteral("  %1%2\n").arg(name, -18).arg(QLatin1String(option.help));
    }
    text += QStringLiteral(
        "\nExit status of --check: 0 when every file the program reads loads, 1 when\n"
        "any would fail for the child, 2 for a folder that does not exist or a usage\n"
        "error.\n");
    return text;
}
