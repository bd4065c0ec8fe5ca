// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// monkey: random input for the running program, with checks that it lives,
// answers, shows no error box and keeps its memory flat. Exit status: 0 all
// well, 1 a fault found, 2 wrong use, 77 no X display with XTEST and a window
// manager to run on.

#include "desktop.h"
#include "keyboard.h"
#include "monkey.h"
#include "monkeyoptions.h"
#include "programrun.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <X11/keysym.h>

#include <cstdio>

namespace {

constexpr int exitFault = 1;
constexpr int exitUsage = 2;
constexpr int exitCannotRun = 77;

// Returns the exit status, so that main() can report and leave in one statement.
int usage(const QString &message)
{
    std::fprintf(stderr, "monkey: %s\n", qPrintable(message));
    return exitUsage;
}

// The keys the monkey types: the letters in both cases, the digits, the
// punctuation with jobs of its own, the German umlauts and sharp s, space and
// Tab; with the lock, also the keys of the desktop's shortcuts.
QList<unsigned long> keysTyped(bool lock)
{
    // Keyboard can type just the keysyms it was given at its construction. A key that the monkey
    // picks but that is not in this list makes type() return false and counts as a missed press,
    // so a new key in monkey.cpp has to be added here as well.
    QList<unsigned long> keys{XK_space, XK_Tab, XK_numbersign, XK_apostrophe, XK_plus, XK_adiaeresis,
                              XK_odiaeresis, XK_udiaeresis, XK_ssharp, XK_Adiaeresis, XK_Odiaeresis, XK_Udiaeresis};
    // The keysyms of the Latin letters run without a gap in each case, so one offset leads from
    // lower to upper: XK_c - XK_a + XK_A is XK_C.
    for (unsigned long key = XK_a; key <= XK_z; ++key)
        keys << key << key - XK_a + XK_A;
    for (unsigned long key = XK_0; key <= XK_9; ++key)
        keys << key;
    // These cover the chords typed in a locked run, such as Alt+F10 or Super+Shift+Left. Without
    // the lock no event uses them, so no spare keycode is taken for them.
    if (lock) {
        keys << XK_Escape << XK_Left << XK_Right << XK_Up << XK_Down << XK_Super_L << XK_Print;
        for (unsigned long key = XK_F1; key <= XK_F10; ++key)
            keys << key;
    }
    return keys;
}

} // namespace

// Reads the options, then sets up in a fixed order: the desktop connection, the keyboard that
// changes the server's mapping, and last the run of the program, which Monkey::run() starts. Wrong
// options end with exitUsage before the display is touched.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Drives the running program with random keys, clicks, double clicks and drags through XTEST, and checks that "
        "it lives, that its main thread answers a ping in time, that no error box comes up and that its memory "
        "stays flat after the warm-up. Needs an X display with a window manager (openbox)."));
    parser.addHelpOption();
    // Supplies both the numbers in the help text and the parser's default values, so an option
    // that is not given parses to the same number that the help names.
    const MonkeyOptions defaults;
    const QCommandLineOption events(QStringLiteral("events"),
                                    QStringLiteral("Number of random events (%1).").arg(defaults.events),
                                    QStringLiteral("count"), QString::number(defaults.events));
    // Has no default value, as have --program, --media and --warm-up: isSet() decides below what
    // stands in for them.
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the random choices (a new one each run)."),
                                  QStringLiteral("number"));
    const QCommandLineOption program(QStringLiteral("program"),
                                     QStringLiteral("The program to run (purzelbunt beside the monkey)."),
                                     QStringLiteral("path"));
    const QCommandLineOption media(QStringLiteral("media"),
                                   QStringLiteral("Folder of the media the program reads (the program's own)."),
                                   QStringLiteral("folder"));
    const QCommandLineOption stall(
        QStringLiteral("stall-limit"),
        QStringLiteral("Longest answer to a ping, less waiting for a CPU (%1).").arg(defaults.stallLimitMs),
        QStringLiteral("ms"), QString::number(defaults.stallLimitMs));
    const QCommandLineOption memory(
        QStringLiteral("memory-limit"),
        QStringLiteral("Growth allowed from after the warm-up to the end (%1).").arg(defaults.memoryLimitMb),
        QStringLiteral("MB"), QString::number(defaults.memoryLimitMb));
    const QCommandLineOption warmUp(QStringLiteral("warm-up"),
                                    QStringLiteral("Events after the window tour that are warm-up (a tenth)."),
                                    QStringLiteral("count"));
    const QCommandLineOption trace(QStringLiteral("trace"), QStringLiteral("Print every event and memory sample."));
    const QCommandLineOption lock(
        QStringLiteral("lock"),
        QStringLiteral("Run the program with its child lock (--lock). The events add the desktop's shortcut keys and "
                       "presses anywhere on the screen, on the window frames and on the backdrop; each check adds "
                       "that the lock holds. The run ends by typing the exit word."));
    parser.addOptions({events, seed, program, media, stall, memory, warmUp, trace, lock});
    parser.process(application);

    MonkeyOptions options;
    bool ok = true;
    options.events = parser.value(events).toInt(&ok);
    if (!ok || options.events < 0)
        return usage(QStringLiteral("--events takes a count"));
    // Without --seed, ok is still true from the check of the events. With it, toUInt() refuses a
    // minus sign, letters and numbers past 32 bits, so -1 and 4294967296 both end in the message
    // below.
    options.seed = parser.isSet(seed) ? parser.value(seed).toUInt(&ok) : QRandomGenerator::system()->generate();
    if (!ok)
        return usage(QStringLiteral("--seed takes a number from 0 to 4294967295"));
    options.stallLimitMs = parser.value(stall).toInt(&ok);
    if (!ok || options.stallLimitMs <= 0)
        return usage(QStringLiteral("--stall-limit takes milliseconds"));
    // Zero is allowed, unlike for the stall limit: then growth of a single kilobyte fails the run,
    // if there are samples enough for a verdict.
    options.memoryLimitMb = parser.value(memory).toInt(&ok);
    if (!ok || options.memoryLimitMb < 0)
        return usage(QStringLiteral("--memory-limit takes megabytes"));
    // Monkey reads a negative count as "a tenth of the events", 500 of 5000, so a negative number
    // from the command line is refused here. A count of 0 is valid and keeps the samples from the
    // first event on.
    if (parser.isSet(warmUp)) {
        options.warmUpEvents = parser.value(warmUp).toInt(&ok);
        if (!ok || options.warmUpEvents < 0)
            return usage(QStringLiteral("--warm-up takes a count"));
    }
    options.trace = parser.isSet(trace);
    options.lock = parser.isSet(lock);
    // The path is made absolute, so the command that a failed run prints for repeating it does not
    // depend on the current folder.
    options.program = QFileInfo(parser.isSet(program) ? parser.value(program)
                                                      : QDir(QCoreApplication::applicationDirPath())
                                                            .filePath(QStringLiteral("purzelbunt")))
                          .absoluteFilePath();
    // Falls back on the folder of the program, so options.program must be set before this.
    options.media = QFileInfo(parser.isSet(media) ? parser.value(media) : QFileInfo(options.program).path())
                        .absoluteFilePath();

    QString why;
    // Must outlive the keyboard, the run and the monkey, which use it. Locals go in reverse order,
    // so the keyboard gives its borrowed keycodes back after the ProgramRun is gone and while the
    // desktop still exists.
    const std::unique_ptr<Desktop> desktop = Desktop::open(why);
    if (!desktop) {
        std::fprintf(stderr, "monkey: cannot run: %s\n", qPrintable(why));
        return exitCannotRun;
    }
    if (!desktop->hasWindowManager()) {
        std::fprintf(stderr, "monkey: cannot run: no window manager on the display (start openbox)\n");
        return exitCannotRun;
    }
    // Before the program starts, so that it reads a keyboard with the umlauts.
    Keyboard keyboard(desktop->display(), keysTyped(options.lock));
    // A missing key does not stop the run: each later try to type it sends nothing and is counted
    // in the summary among the events not sent.
    for (unsigned long keysym : keyboard.missing())
        std::fprintf(stderr, "monkey: no key for %s, left out\n", qPrintable(Keyboard::name(keysym)));

    // Names the seed even when it was drawn above, so that the same choices can be asked for again
    // with --seed.
    std::printf("monkey: seed %u, %d events, program %s%s, media %s\n", options.seed, options.events,
                qPrintable(options.program), options.lock ? " --lock" : "", qPrintable(options.media));
    ProgramRun run(options.program, options.media,
                   options.lock ? QStringList{QStringLiteral("--lock")} : QStringList{});
    Monkey monkey(options, *desktop, keyboard, run);
    return monkey.run() ? 0 : exitFault;
}
