// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandline.h"

#include <QCoreApplication>

namespace {

// One option: its name, whether it takes an optional folder, what it asks for.
// A new option is one more row here and a case in main().
struct Option {
    const char *name;
    // Raises the number of arguments parse() accepts from one to two, and adds the folder to the
    // name in the help.
    bool takesFolder;
    CommandLine::Action action;
    const char *help; // untranslated
};

// Read by both parse() and help(): the help lists the rows in this order.
constexpr Option options[] = {
    //: The help of an option: its lines after the first are indented by 20 blanks.
    {"--lock", false, CommandLine::Action::RunLocked,
     QT_TRANSLATE_NOOP("CommandLine", "child lock: the program keeps the keyboard and the mouse\n"
     "                    while it runs, so that the desktop's shortcuts (Alt+F4,\n"
     "                    Alt+Tab, the Super key), its panels and the title bars'\n"
     "                    buttons do nothing, and covers the desktop behind its\n"
     "                    windows; end it by typing purzelbunt. A Wayland desktop\n"
     "                    keeps its own shortcuts.")},
    {"--check", true, CommandLine::Action::Check,
     QT_TRANSLATE_NOOP("CommandLine", "check the media files the child gets (with FOLDER in the\n"
     "                    place of the parents' folder) and print for each file\n"
     "                    which folder it comes from and what a child would meet")},
    {"--help", false, CommandLine::Action::Help, QT_TRANSLATE_NOOP("CommandLine", "show this help and exit")},
    {"--version", false, CommandLine::Action::Version,
     QT_TRANSLATE_NOOP("CommandLine", "show the version and exit")},
};

} // namespace

// Looks the first argument up in the table by its exact name, so "--loc" is not taken for
// "--lock". Whatever matches no row ends as a usage error.
CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    // No argument leaves the defaults: Action::Run, no folder and no error.
    if (arguments.isEmpty())
        return line;
    const QString &first = arguments.front();
    for (const Option &option : options) {
        if (first != QLatin1String(option.name))
            continue;
        // The option counts itself: "--check a" has two arguments and passes, while "--check a b"
        // with three and "--lock a" with two are refused.
        const qsizetype allowed = option.takesFolder ? 2 : 1;
        if (arguments.size() > allowed) {
            line.m_action = Action::UsageError;
            line.m_error = QT_TRANSLATE_NOOP("CommandLine", "too many arguments after %1");
            line.m_errorArgument = first;
            return line;
        }
        line.m_action = option.action;
        // Only an option that takes a folder gets here with two arguments; the check above has
        // turned the others away.
        if (arguments.size() == 2)
            line.m_folder = arguments.at(1);
        return line;
    }
    line.m_action = Action::UsageError;
    // The leading dash picks the message: "--foo" is an unknown option, "a.jpg" a file the program
    // does not open. Only the untranslated literal is kept, since error() translates it when
    // asked.
    line.m_error = first.startsWith(QLatin1Char('-'))
        ? QT_TRANSLATE_NOOP("CommandLine", "unknown option %1")
        : QT_TRANSLATE_NOOP("CommandLine", "%1: the program opens no files; it reads its media folders");
    line.m_errorArgument = first;
    return line;
}

QString CommandLine::usage()
{
    // Written by hand, not built from the table: a new option has to be added here too.
    return tr("Usage: purzelbunt [--lock | --check [FOLDER] | --help | --version]");
}

QString CommandLine::help()
{
    // Each literal passed to tr() is looked up as a whole, so a change to any of its words needs
    // its translations updated.
    QString text = usage() + QLatin1String("\n\n") + tr(
        "Pictures and sounds for small children, one for every key. Without an option\n"
        "the program opens its window.\n"
        "\n"
        "It looks each picture and sound up first in the parents' folder,\n"
        "~/.local/share/purzelbunt/ ($XDG_DATA_HOME/purzelbunt/ when XDG_DATA_HOME\n"
        "is set), then in each purzelbunt/ folder of $XDG_DATA_DIRS (by default\n"
        "/usr/local/share/ and /usr/share/), then in its own kit beside the program.\n"
        "Put the family's own files into the parents' folder under the names of the\n"
        "keys; no package update touches it:\n"
        "\n"
        "  mkdir -p ~/.local/share/purzelbunt\n"
        "  cp Oma.jpg ~/.local/share/purzelbunt/o.jpg\n"
        "\n"
        "Pictures are JPEG files (convert others first: convert a.png a.jpg).\n"
        "Sounds keep the name .wav whatever their format: WAVE, MP3, Ogg and FLAC\n"
        "play as they are; convert others: ffmpeg -i a.m4a a.wav.\n"
        "\n"
        "Options:\n");
    for (const Option &option : options) {
        QString name = QLatin1String(option.name);
        if (option.takesFolder)
            name += tr(" [FOLDER]");
        // Two blanks and a name padded on the right to 18 make the 20 columns by which the help's
        // further lines are indented. "--check [FOLDER]" has 16 characters and gets two more
        // blanks.
        text += QStringLiteral("  %1%2\n").arg(name, -18).arg(tr(option.help));
    }
    text += QLatin1Char('\n') + tr(
        "Exit status of --check: 0 when every file the program reads loads, 1 when\n"
        "any would fail for the child, 2 for a folder that does not exist or a usage\n"
        "error.\n");
    return text;
}
