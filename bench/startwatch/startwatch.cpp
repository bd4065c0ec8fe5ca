// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startwatch.h"

#include "processtree.h"
#include "xtestinput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <vector>

namespace {

// The grid of points compared or looked at, per side.
constexpr int GridSize = 8;
// How far a channel may lie from the picture's and still count as the same colour.
constexpr int ColourTolerance = 2;
// Pixels are compared without their top byte: showsPicture() masks the picture's pixels with
// 0xffffff, and showsPage() tests grabbed values directly against these two.
constexpr quint32 White = 0xffffff;
constexpr quint32 Black = 0x000000;

void pause(long ns)
{
    const timespec step{0, ns};
    nanosleep(&step, nullptr);
}

// Compares blue, green and red in turn; the top byte is ignored. With a tolerance of 2, channel
// values 100 and 102 match, 100 and 103 do not.
bool sameColour(quint32 a, quint32 b)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > ColourTolerance)
            return false;
    }
    return true;
}

// The rows and columns of the grid over `area`: the middles of GridSize equal strips.
std::vector<int> gridLines(int start, int length)
{
    std::vector<int> lines;
    // Multiplying before dividing keeps the integer rounding small. For start 0 and length 300 the
    // first line is 300 / 16 = 18 and the last 15 * 300 / 16 = 281, so every line stays inside the
    // area.
    for (int i = 0; i < GridSize; ++i)
        lines.push_back(start + (2 * i + 1) * length / (2 * GridSize));
    return lines;
}

bool isBrowserProcess(qint64 pid)
{
    // The link names the binary that really runs, whatever the process calls itself. If it cannot
    // be read, the target is empty and the process is not counted.
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return QFileInfo(exe).fileName().startsWith(QLatin1String("QtWebEngineProcess"));
}

// Whether a library of the browser engine or of Qt Quick is mapped into `pid`.
bool mapsBrowserLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = maps.readAll();
    return all.contains("/libQt6WebEngine") || all.contains("/libQt6Quick");
}

} // namespace

StartWatch::StartWatch(Desktop &desktop, StartWatchOptions options)
    : m_desktop(desktop), m_options(std::move(options))
{
}

// Covers the early returns of run(), which leave the program running. After a complete run end()
// has already been called, and calling it again does no harm.
StartWatch::~StartWatch()
{
    end();
}

double StartWatch::elapsedMs() const
{
    return m_clock.nsecsElapsed() / 1e6;
}

// Asks without blocking, and reaps the program once it has ended. m_ended remembers that, because
// a reaped pid may be given to another process and must not be waited for or signalled again.
bool StartWatch::running()
{
    if (m_ended)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_ended = true;
    return !m_ended;
}

bool StartWatch::launch(QString &why)
{
    // RGB32 gives pixels the 0xffRRGGBB layout that showsPicture() relies on. A file that cannot
    // be loaded stays a null image through the conversion.
    m_picture = QImage(m_options.picture).convertToFormat(QImage::Format_RGB32);
    if (m_picture.isNull()) {
        why = QStringLiteral("cannot read the picture %1").arg(m_options.picture);
        return false;
    }
    if (m_options.compared.isEmpty())
        m_options.compared = m_picture.rect();
    // showsPicture() reads picture pixels at grid points of this area without further checks, so
    // the area must lie inside the picture.
    if (!m_picture.rect().contains(m_options.compared)) {
        why = QStringLiteral("the compared area lies outside the picture");
        return false;
    }
    // Processes that the program's processes leave behind become ours, so
    // that end() finds them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // Sound through SDL's dummy driver; as root, the web engine's sandbox off,
    // which the engine refuses to start with for root.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    const int output = open(QFile::encodeName(m_options.output).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output < 0) {
        why = QStringLiteral("cannot write %1").arg(m_options.output);
        return false;
    }
    // The pointers in argv point into the byte arrays in `arguments`, so that vector must stay
    // alive and unchanged until execvp() has used them. Both are built before the clock starts and
    // so do not add to the measured time.
    std::vector<QByteArray> arguments;
    for (const QString &argument : m_options.command)
        arguments.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Started before fork(), so creating the process and loading the program count towards the
    // times.
    m_clock.start();
    m_pid = fork();
    if (m_pid == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvp(argv[0], argv.data());
        // Reached only when execvp() fails. _exit() leaves without running the exit handlers or
        // flushing the stdio buffers copied from the parent; the parent then sees a program that
        // ended early.
        _exit(127);
    }
    close(output);
    if (m_pid < 0) {
        why = QStringLiteral("cannot start a process");
        // m_pid is -1 here, which waitpid() would take as "any child"; with m_ended set, running()
        // returns before using it.
        m_ended = true;
        return false;
    }
    return true;
}

std::optional<double> StartWatch::waitFor(const std::function<bool()> &condition, const QString &what,
                                          QString &why)
{
    // Each wait gets the full timeout from its own beginning: one begun at 1200 ms with a timeout
    // of 30000 gives up after 31200 ms.
    const double deadline = elapsedMs() + m_options.timeoutMs;
    for (;;) {
        // The condition is tested before the program's end and the deadline, so something that has
        // just come true still counts. This also lets run() wait for the program's end itself
        // without that being reported as a failure.
        if (condition())
            return elapsedMs();
        if (!running()) {
            why = QStringLiteral("the program ended while waiting for %1").arg(what);
            return std::nullopt;
        }
        if (elapsedMs() > deadline) {
            why = QStringLiteral("no %1 within %2 ms").arg(what).arg(m_options.timeoutMs);
            return std::nullopt;
        }
        pause(1'000'000);
    }
}

// Returns at once when `ms` has already passed. The pause is an ordinary waitFor(), so timeoutMs
// bounds it too: a moment further ahead than that makes it return false.
bool StartWatch::waitUntil(double ms, QString &why)
{
    return waitFor([&] { return elapsedMs() >= ms; }, QStringLiteral("the end of the pause"), why).has_value();
}

std::optional<Desktop::WindowId> StartWatch::shownClient(Desktop::WindowId except) const
{
    // Asked every millisecond, of the locked program's backdrop too: the
    // fewest round trips, so that the locked start is not seen later.
    for (const Desktop::WindowId window : m_desktop.clientsOf(m_pid)) {
        if (window != except && m_desktop.isShownNormally(window))
            return window;
    }
    return std::nullopt;
}

// The picture sits at the window's top-left corner, so the same coordinates serve for both. Only
// eight one-pixel-high rows are fetched instead of the whole area, which keeps each poll cheap;
// the first differing point ends the check.
bool StartWatch::showsPicture(Desktop::WindowId window) const
{
    const QRect &area = m_options.compared;
    const std::vector<int> columns = gridLines(area.x(), area.width());
    for (const int y : gridLines(area.y(), area.height())) {
        const std::vector<quint32> row = m_desktop.grab(window, QRect(area.x(), y, area.width(), 1));
        if (row.empty())
            return false;
        for (const int x : columns) {
            if (!sameColour(row[size_t(x - area.x())], m_picture.pixel(x, y) & 0xffffff))
                return false;
        }
    }
    return true;
}

std::vector<quint32> StartWatch::pageGrid(Desktop::WindowId window) const
{
    const QRect &area = m_options.pageArea;
    const std::vector<int> columns = gridLines(area.x(), area.width());
    std::vector<quint32> grid;
    for (const int y : gridLines(area.y(), area.height())) {
        const std::vector<quint32> row = m_desktop.grab(window, QRect(area.x(), y, area.width(), 1));
        // One unreadable row voids the whole grid, so a result has either all 64 points or none,
        // and two grids can be compared index by index.
        if (row.empty())
            return {};
        for (const int x : columns)
            grid.push_back(row[size_t(x - area.x())]);
    }
    return grid;
}

bool StartWatch::showsPage(Desktop::WindowId window, const std::vector<quint32> &atMapping) const
{
    // A page is painted once most of the grid shows neither the window's white
    // background, nor the black of a view that has drawn nothing yet, nor what
    // the screen showed there when the window was mapped (a window that has not
    // drawn itself yet shows what was there before it).
    const std::vector<quint32> grid = pageGrid(window);
    // Differs when the window could not be read this time; the caller's waitFor() then simply
    // tries again. `atMapping` must not be empty, or two empty grids would count as painted.
    if (grid.size() != atMapping.size())
        return false;
    size_t coloured = 0;
    for (size_t i = 0; i < grid.size(); ++i) {
        if (grid[i] != White && grid[i] != Black && grid[i] != atMapping[i])
            ++coloured;
    }
    // Half is enough: 32 of the 64 points. The rest may stay white or black, as the background or
    // text of a finished page can.
    return coloured * 2 >= grid.size();
}

// Failure is reported only through `why`, which run() tests for being empty, so `why` must be
// empty on entry. The window's position is asked for at each click, since `point` is relative to
// its top-left corner.
void StartWatch::click(Desktop::WindowId window, QPoint point, QString &why)
{
    const QPoint global = m_desktop.state(window).rect.topLeft() + point;
    if (!m_desktop.input().pressAt(global, XTestInput::Left, {window})) {
        why = QStringLiteral("another window covers the point to click");
        return;
    }
    m_desktop.input().release(XTestInput::Left);
}

void StartWatch::printRest(const char *when) const
{
    const QList<qint64> tree = ProcessTree::of(m_pid);
    int browserProcesses = 0;
    bool browserLibraries = false;
    for (const qint64 pid : tree) {
        browserProcesses += isBrowserProcess(pid) ? 1 : 0;
        // Once one process has the libraries mapped, the maps of the remaining ones are no longer
        // read.
        browserLibraries = browserLibraries || mapsBrowserLibraries(pid);
    }
    std::printf("%s pss kB: %lld\n", when, static_cast<long long>(ProcessTree::pssKb(m_pid)));
    std::printf("%s anonymous kB: %lld\n", when, static_cast<long long>(ProcessTree::anonymousKb(m_pid)));
    std::printf("%s processes: %lld\n", when, static_cast<long long>(tree.size()));
    std::printf("%s browser processes: %d\n", when, browserProcesses);
    std::printf("%s browser libraries mapped: %s\n", when, browserLibraries ? "yes" : "no");
    // Hands the figures over before the next step, so that they are out even while a later wait is
    // still running.
    std::fflush(stdout);
}

bool StartWatch::run(QString &why)
{
    if (!launch(why))
        return false;
    Desktop::WindowId main = 0;
    const std::optional<double> mapped = waitFor(
        [&] {
            main = shownClient(0).value_or(0);
            return main != 0;
        },
        QStringLiteral("window mapped"), why);
    if (!mapped)
        return false;
    const std::optional<double> painted =
        waitFor([&] { return showsPicture(main); }, QStringLiteral("picture on the window"), why);
    if (!painted)
        return false;
    std::printf("mapped ms: %.1f\npainted ms: %.1f\n", *mapped, *painted);
    // Counted from the start of the program, not from the painting: with a settle time of 3000 and
    // the picture shown at 800 ms, 2200 ms remain.
    if (!waitUntil(m_options.settleMs, why))
        return false;
    printRest("idle");

    if (m_options.openAt) {
        click(main, *m_options.openAt, why);
        if (!why.isEmpty())
            return false;
        // Read after click() has released the button, as the zero point of both opening times. A
        // click at 3050 ms and a window mapped at 3210 ms print as 160.0.
        const double clicked = elapsedMs();
        Desktop::WindowId opened = 0;
        const std::optional<double> openedMapped = waitFor(
            [&] {
                opened = shownClient(main).value_or(0);
                return opened != 0;
            },
            QStringLiteral("second window mapped"), why);
        if (!openedMapped)
            return false;
        // Taken as soon as the window is seen mapped, as the reference for what the screen showed
        // before the page was drawn; taken later it could already hold the page, which would then
        // never count as painted.
        const std::vector<quint32> atMapping = pageGrid(opened);
        if (atMapping.empty()) {
            why = QStringLiteral("cannot read the page area of the second window: does it lie inside?");
            return false;
        }
        const std::optional<double> pagePainted = waitFor([&] { return showsPage(opened, atMapping); },
                                                          QStringLiteral("page on the second window"), why);
        if (!pagePainted)
            return false;
        std::printf("open mapped ms: %.1f\nopen painted ms: %.1f\n", *openedMapped - clicked,
                    *pagePainted - clicked);
        if (!waitUntil(*pagePainted + m_options.settleMs, why))
            return false;
        printRest("open");

        if (m_options.closeAt) {
            click(opened, *m_options.closeAt, why);
            if (!why.isEmpty())
                return false;
            // The window need not be destroyed: it counts as closed once it is no longer viewable,
            // so a program that merely hides it passes as well.
            const std::optional<double> closed = waitFor([&] { return !m_desktop.state(opened).viewable; },
                                                         QStringLiteral("second window closed"), why);
            if (!closed || !waitUntil(*closed + m_options.settleMs, why))
                return false;
            printRest("closed");
        }
    }
    m_desktop.askToClose(main);
    // Kept apart from `why` because a program that does not end in time is only reported on
    // stderr: the figures are complete, run() still returns true, and end() kills what remains.
    QString late;
    if (!waitFor([this] { return !running(); }, QStringLiteral("end after its window closed"), late))
        std::fprintf(stderr, "startwatch: %s\n", qPrintable(late));
    end();
    return true;
}

void StartWatch::end()
{
    // The check for a positive pid matters, since kill() with 0 or -1 would signal a whole group
    // of processes. It also skips the case where launch() failed before the fork.
    if (m_pid > 0 && running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_ended = true;
    }
    // What the program left running was handed to this process: end it too.
    for (int round = 0; round < 100; ++round) {
        const QList<qint64> left = ProcessTree::children(getpid());
        if (left.isEmpty())
            break;
        for (const qint64 pid : left)
            kill(pid_t(pid), SIGKILL);
        // All are signalled before the first wait, so none runs on while another is being reaped.
        for (const qint64 pid : left)
            waitpid(pid_t(pid), nullptr, 0);
    }
}
