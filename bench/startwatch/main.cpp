// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// startwatch: starts a program under X and measures how it comes up. It prints
// one "name: value" line per figure:
//   mapped ms, painted ms      from just before the start to the first window
//                              mapped, and to that window showing the picture;
//                              a full-screen window (the backdrop of the
//                              program's child lock) does not count
//   idle pss kB, idle anonymous kB, idle processes, idle browser processes,
//   idle browser libraries mapped
//                              --settle ms after the start: the PSS of the
//                              program and all its descendants, their
//                              anonymous memory (heap, stacks, buffers), how
//                              many there are, how many are the web engine's
//                              QtWebEngineProcess, and whether a library of the
//                              web engine or of Qt Quick is mapped into any
// With --open-at, then a click there opens a second window:
//   open mapped ms, open painted ms
//                              from the click (its release) to that window
//                              mapped, and to its page area painted
//   open ...                   the same memory figures, --settle ms after that
// With --close-at, a click there closes it again:
//   closed ...                 the memory figures --settle ms after it closed
// Then the first window is asked to close, and whatever is left is killed.
// Exit status: 0 measured, 1 something did not happen in time, 2 wrong use,
// 77 no X display with XTEST and a window manager.
//
// bench/bench-start.sh runs it on the least Qt program, on the program, and on
// the program locked (one command each, on a display with openbox):
//   build/startwatch --picture resources/start.bmp --compare 0,0,300,250
//       -- build/leastqt resources/start.bmp
//   build/startwatch --picture resources/start.bmp --compare 0,0,300,250
//       --open-at 273,276 --page-area 0,0,780,516 --close-at 760,536 -- build/purzelbunt
//   build/startwatch --picture resources/start.bmp --compare 0,0,300,250 -- build/purzelbunt --lock

#include "desktop.h"
#include "startwatch.h"
#include "startwatchoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace {

constexpr int exitFailed = 1;
constexpr int exitUsage = 2;
constexpr int exitCannotRun = 77;

int usage(const QString &message)
{
    std::fprintf(stderr, "startwatch: %s\n", qPrintable(message));
    return exitUsage;
}

// "X,Y" or "X,Y,W,H": the numbers, or none when the text is not `count` integers.
std::optional<QList<int>> numbers(const QString &text, int count)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return std::nullopt;
    QList<int> values;
    for (const QString &part : parts) {
        bool ok = false;
        values.append(part.toInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    return values;
}

std::optional<QPoint> point(const QString &text)
{
    const auto values = numbers(text, 2);
    return values ? std::optional<QPoint>(QPoint(values->at(0), values->at(1))) : std::nullopt;
}

std::optional<QRect> area(const QString &text)
{
    const auto values = numbers(text, 4);
    if (!values || values->at(2) <= 0 || values->at(3) <= 0)
        return std::nullopt;
    return QRect(values->at(0), values->at(1), values->at(2), values->at(3));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Starts COMMAND and measures the time to its first window mapped and showing PICTURE, its memory at rest, "
        "and optionally the opening of a second window by a click. Needs an X display with XTEST and a window "
        "manager (openbox)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The program and its arguments, after --."));
    const StartWatchOptions defaults;
    const QCommandLineOption picture(QStringLiteral("picture"),
                                     QStringLiteral("The picture the first window shows at its top-left corner."),
                                     QStringLiteral("file"));
    const QCommandLineOption compare(QStringLiteral("compare"),
                                     QStringLiteral("The part of the picture that must be shown (all of it)."),
                                     QStringLiteral("x,y,w,h"));
    const QCommandLineOption settle(QStringLiteral("settle"),
                                    QStringLiteral("When the memory is read, after the start (%1).").arg(defaults.settleMs),
                                    QStringLiteral("ms"), QString::number(defaults.settleMs));
    const QCommandLineOption openAt(QStringLiteral("open-at"),
                                    QStringLiteral("Where a click on the first window opens a second one."),
                                    QStringLiteral("x,y"));
    const QCommandLineOption pageArea(QStringLiteral("page-area"),
                                      QStringLiteral("The part of the second window that shows its page."),
                                      QStringLiteral("x,y,w,h"));
    const QCommandLineOption closeAt(QStringLiteral("close-at"),
                                     QStringLiteral("Where a click on the second window closes it."),
                                     QStringLiteral("x,y"));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QStringLiteral("The longest wait for any one thing (%1).").arg(defaults.timeoutMs),
                                     QStringLiteral("ms"), QString::number(defaults.timeoutMs));
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("Where the program's output goes (%1).").arg(defaults.output),
                                    QStringLiteral("file"), defaults.output);
    parser.addOptions({picture, compare, settle, openAt, pageArea, closeAt, timeout, output});
    parser.process(application);

    StartWatchOptions options;
    options.command = parser.positionalArguments();
    if (options.command.isEmpty())
        return usage(QStringLiteral("no command to start"));
    if (!parser.isSet(picture))
        return usage(QStringLiteral("--picture is needed"));
    options.picture = parser.value(picture);
    if (parser.isSet(compare)) {
        const auto rect = area(parser.value(compare));
        if (!rect)
            return usage(QStringLiteral("--compare takes x,y,w,h"));
        options.compared = *rect;
    }
    bool ok = false;
    options.settleMs = parser.value(settle).toInt(&ok);
    if (!ok || options.settleMs < 0)
        return usage(QStringLiteral("--settle takes milliseconds"));
    options.timeoutMs = parser.value(timeout).toInt(&ok);
    if (!ok || options.timeoutMs <= 0)
        return usage(QStringLiteral("--timeout takes milliseconds"));
    if (parser.isSet(openAt)) {
        options.openAt = point(parser.value(openAt));
        const auto page = area(parser.value(pageArea));
        if (!options.openAt || !page)
            return usage(QStringLiteral("--open-at takes x,y and needs --page-area x,y,w,h"));
        options.pageArea = *page;
    }
    if (parser.isSet(closeAt)) {
        options.closeAt = point(parser.value(closeAt));
        if (!options.closeAt || !options.openAt)
            return usage(QStringLiteral("--close-at takes x,y and needs --open-at"));
    }
    options.output = parser.value(output);

    QString why;
    const std::unique_ptr<Desktop> desktop = Desktop::open(why);
    if (!desktop) {
        std::fprintf(stderr, "startwatch: cannot run: %s\n", qPrintable(why));
        return exitCannotRun;
    }
    if (!desktop->hasWindowManager()) {
        std::fprintf(stderr, "startwatch: cannot run: no window manager on the display (start openbox)\n");
        return exitCannotRun;
    }
    StartWatch watch(*desktop, options);
    if (!watch.run(why)) {
        std::fprintf(stderr, "startwatch: %s\n", qPrintable(why));
        return exitFailed;
    }
    return 0;
}
