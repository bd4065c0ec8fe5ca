// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey.h"

#include "keyboard.h"
#include "processtree.h"
#include "programrun.h"
#include "xtestinput.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

#include <X11/keysym.h>

#include <cstdio>

namespace {

// How long a window may take to come or go after the input that asks for it:
// generous, for a loaded machine; the run waits only as long as needed.
constexpr int windowTimeoutMs = 30000;
// How long a window must read as unknown before it counts as an error box,
// and one of others as shown.
constexpr int unknownWindowSettleMs = 500;
// How long the focus may take to come back to the program after the window
// that had it went: the window manager gives it to another window as it
// learns of that.
constexpr int focusSettleMs = 5000;
constexpr int recentEvents = 8;

// Where the tour finds the main window's picture buttons at start, in its
// client area: the palette picture in the bottom left corner, the figure
// picture in the bottom right one.
constexpr QPoint palettePicture(28, 280);
constexpr QPoint figurePicture(273, 276);

const unsigned long letters[] = {XK_a, XK_b, XK_c, XK_d, XK_e, XK_f, XK_g, XK_h, XK_i, XK_j, XK_k, XK_l, XK_m,
                                 XK_n, XK_o, XK_p, XK_q, XK_r, XK_s, XK_t, XK_u, XK_v, XK_w, XK_x, XK_y, XK_z};
const unsigned long digits[] = {XK_0, XK_1, XK_2, XK_3, XK_4, XK_5, XK_6, XK_7, XK_8, XK_9};
const unsigned long punctuation[] = {XK_numbersign, XK_apostrophe, XK_plus};
const unsigned long umlauts[] = {XK_adiaeresis, XK_odiaeresis, XK_udiaeresis, XK_ssharp,
                                 XK_Adiaeresis, XK_Odiaeresis, XK_Udiaeresis};

// What ends a locked program: typed at the end of a locked run. The random
// keys never type it in practice: a key is a given letter (either case) with
// a chance of about 1.3 % (3 in 10 keys are letters, 3 in 100 Alt with a
// letter, 1 in 26 of each), and only ten of them in a row, with no other
// character between, end the program; mouse events and keys that type no
// character leave the letters typed so far as they are. That is about 1e-19
// per key, about 5e-15 for a run of 100000 events.
const QString exitWord = QStringLiteral("Purzelbunt");

// The shortcuts of window managers and desktops that a child's fist may hit,
// each typed with its modifiers held, once or a few times. A keysym of 0
// stands for a letter. Left out: the chords the X server acts on itself
// (Ctrl+Alt+Backspace, Ctrl+Alt+F1 .. F12), which no grab holds back.
struct Chord {
    int modifiers;
    unsigned long keysym;
};
const Chord chords[] = {
    {Keyboard::Alt, XK_F4},
    {Keyboard::Alt, XK_Tab},
    {Keyboard::Alt | Keyboard::Shift, XK_Tab},
    {Keyboard::Control | Keyboard::Alt, XK_Tab},
    {Keyboard::Alt, XK_space},
    {Keyboard::Alt, XK_Escape},
    {Keyboard::Alt, XK_F1},
    {Keyboard::Alt, XK_F2},
    {Keyboard::Alt, XK_F3},
    {Keyboard::Alt, XK_F7},
    {Keyboard::Alt, XK_F8},
    {Keyboard::Alt, XK_F10},
    {Keyboard::NoModifier, XK_Super_L},
    {Keyboard::Super, 0},
    {Keyboard::Super, XK_Tab},
    {Keyboard::Super, XK_F1},
    {Keyboard::Super, XK_F4},
    {Keyboard::Super | Keyboard::Shift, XK_Left},
    {Keyboard::Super | Keyboard::Shift, XK_Up},
    {Keyboard::Control, XK_Escape},
    {Keyboard::Control | Keyboard::Alt, XK_Left},
    {Keyboard::Control | Keyboard::Alt, XK_Right},
    {Keyboard::Control | Keyboard::Alt, XK_Up},
    {Keyboard::Control | Keyboard::Alt, XK_Down},
    {Keyboard::Control | Keyboard::Alt, XK_d},
    {Keyboard::Alt | Keyboard::Shift, XK_Left},
    {Keyboard::Alt | Keyboard::Shift, XK_Right},
    {Keyboard::NoModifier, XK_Print},
    {Keyboard::Alt, XK_Print},
};

template<std::size_t n>
unsigned long pick(const unsigned long (&keys)[n], quint32 draw)
{
    return keys[Dice::below(draw, int(n))];
}

QString megabytes(qint64 kb)
{
    return QStringLiteral("%1 MB").arg(double(kb) / 1024.0, 0, 'f', 1);
}

QString milliseconds(qint64 ns)
{
    return QStringLiteral("%1 ms").arg(ns / 1000000);
}

void say(const QString &line)
{
    std::printf("monkey: %s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

Monkey::Monkey(const MonkeyOptions &options, Desktop &desktop, Keyboard &keyboard, ProgramRun &program)
    : m_options(options), m_desktop(desktop), m_keyboard(keyboard), m_program(program), m_dice(options.seed)
{
    m_warmUp = options.warmUpEvents >= 0 ? options.warmUpEvents : options.events / 10;
}

bool Monkey::run()
{
    QElapsedTimer clock;
    clock.start();
    if (m_options.lock) {
        for (const Desktop::TopLevel &window : m_desktop.shownTopLevels())
            m_othersAtStart.insert(window.window);
    }
    QString why;
    bool passed = m_program.start(why) || fail(QStringLiteral("the program did not start: %1").arg(why));
    passed = passed && waitForMainWindow() && tour();
    if (passed)
        say(QStringLiteral("window tour done; %1 events follow, the first %2 of them warm-up").arg(m_options.events).arg(m_warmUp));
    for (int event = 1; passed && event <= m_options.events; ++event) {
        const QString what = playEvent();
        m_done = event;
        m_recent.append(QStringLiteral("%1: %2").arg(event).arg(what));
        if (m_recent.size() > recentEvents)
            m_recent.removeFirst();
        if (m_options.trace)
            say(m_recent.last());
        passed = check(event, what);
        if (passed && event % m_options.sampleEvery == 0)
            sampleMemory(event);
    }
    passed = passed && endProgram();
    if (passed && m_stallsOverLimit)
        passed = fail(QStringLiteral("the main thread took longer than %1 ms to answer %2 times; the longest, %3%4")
                          .arg(m_options.stallLimitMs).arg(m_stallsOverLimit)
                          .arg(milliseconds(m_longestStall.ns), m_longestStall.when));
    if (passed && m_memory.enough() && m_memory.growthKb() > qint64(m_options.memoryLimitMb) * 1024)
        passed = fail(QStringLiteral("the memory grew by %1 from after the warm-up (%2) to the end (%3); "
                                     "the limit is %4 MB")
                          .arg(megabytes(m_memory.growthKb()), megabytes(m_memory.afterWarmUpKb()),
                               megabytes(m_memory.atEndKb()))
                          .arg(m_options.memoryLimitMb));
    if (!passed)
        m_program.kill();
    printSummary(passed, clock.elapsed());
    return passed;
}

bool Monkey::fail(const QString &message)
{
    if (m_failure.isEmpty())
        m_failure = message;
    return false;
}

bool Monkey::answers(const QString &when)
{
    if (!m_program.isRunning())
        return fail(QStringLiteral("the program ended%1: %2").arg(when, m_program.ending()));
    // The round trip, less the time that the program's main thread and the
    // monkey waited for a CPU meanwhile: on a loaded machine that time is the
    // machine's, not the program's.
    const qint64 programWaitBefore = ProcessTree::runQueueWaitNs(m_program.pid());
    const qint64 ownWaitBefore = ProcessTree::runQueueWaitNs(0);
    QElapsedTimer clock;
    clock.start();
    const bool answered = m_desktop.ping(m_main, m_options.hangTimeoutMs, [this] { return m_program.isRunning(); });
    const qint64 roundTrip = clock.nsecsElapsed();
    if (!answered) {
        if (!m_program.isRunning())
            return fail(QStringLiteral("the program ended%1: %2").arg(when, m_program.ending()));
        return fail(QStringLiteral("the main thread did not answer for %1 s%2").arg(m_options.hangTimeoutMs / 1000).arg(when));
    }
    const qint64 queued = ProcessTree::runQueueWaitNs(m_program.pid()) - programWaitBefore
                          + ProcessTree::runQueueWaitNs(0) - ownWaitBefore;
    const qint64 stall = qMax<qint64>(0, roundTrip - queued);
    if (roundTrip > m_longestRoundTrip.ns)
        m_longestRoundTrip = {roundTrip, when};
    if (stall > m_longestStall.ns)
        m_longestStall = {stall, when};
    if (stall > qint64(m_options.stallLimitMs) * 1000000) {
        ++m_stallsOverLimit;
        say(QStringLiteral("stall of %1 (round trip %2)%3").arg(milliseconds(stall), milliseconds(roundTrip), when));
    }
    return m_desktop.syncWithWindowManager(m_options.hangTimeoutMs)
           || fail(QStringLiteral("the window manager did not answer for %1 s%2").arg(m_options.hangTimeoutMs / 1000).arg(when));
}

QString Monkey::layout() const
{
    QStringList windows;
    const QHash<Desktop::WindowId, Role> shown = shownWindows();
    for (auto window = shown.cbegin(); window != shown.cend(); ++window) {
        const QRect rect = m_desktop.state(window.key()).rect;
        windows << QStringLiteral("%1 %2 %3,%4 %5x%6")
                       .arg(window.key()).arg(int(window.value()))
                       .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    windows.sort();
    return windows.join(QLatin1Char(';'));
}

bool Monkey::waitUntil(const std::function<bool()> &done, int timeoutMs, const QString &when)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (!answers(when))
            return false;
        if (done())
            return true;
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
}

bool Monkey::viewable(Desktop::WindowId window) const
{
    return m_desktop.state(window).viewable;
}

QList<std::pair<Desktop::WindowId, Desktop::WindowState>> Monkey::programWindows() const
{
    QList<std::pair<Desktop::WindowId, Desktop::WindowState>> windows;
    for (Desktop::WindowId window : m_desktop.clientsOf(m_program.pid()))
        windows.append({window, m_desktop.state(window)});
    return windows;
}

bool Monkey::isBackdrop(const Desktop::WindowState &state) const
{
    return isLockWindow(state) && state.fullscreen;
}

bool Monkey::isLockWindow(const Desktop::WindowState &state) const
{
    return m_options.lock && state.frameless && !state.takesFocus;
}

bool Monkey::transientForOwn(const Desktop::WindowState &state,
                             const QList<std::pair<Desktop::WindowId, Desktop::WindowState>> &program) const
{
    return std::any_of(program.cbegin(), program.cend(), [&](const auto &window) {
        return window.first == state.transientFor && !isBackdrop(window.second);
    });
}

QHash<Desktop::WindowId, Monkey::Role> Monkey::shownWindows() const
{
    QHash<Desktop::WindowId, Role> shown;
    const auto program = programWindows();
    for (const auto &[window, state] : program) {
        if (!state.viewable)
            continue;
        Role role = Role::Unknown;
        if (isLockWindow(state))
            role = state.fullscreen ? Role::Backdrop : Role::Notice;
        else if (window == m_main)
            role = Role::Main;
        else if (state.frameless)
            role = Role::Palette;
        else if (state.title.trimmed().isEmpty() && !state.modal)
            role = Role::Book;
        else if (state.modal && state.rect.size() == m_animationSize && !transientForOwn(state, program))
            role = Role::Animation;
        shown.insert(window, role);
    }
    return shown;
}

Desktop::WindowId Monkey::shownAs(Role role) const
{
    return shownWindows().key(role, 0);
}

bool Monkey::errorBoxShows(const QString &when)
{
    const Desktop::WindowId box = shownAs(Role::Unknown);
    if (!box)
        return false;
    // A window's states are read one request at a time, and the window manager
    // rewrites them as it takes a window on or lets it go: a window of the
    // program that is opening or closing can read as unknown for a moment. An
    // error box stays until it is answered.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < unknownWindowSettleMs) {
        QThread::msleep(50);
        if (shownAs(Role::Unknown) != box)
            return false;
    }
    const Desktop::WindowState state = m_desktop.state(box);
    const QString picture = QStringLiteral("monkey-box-%1-%2.ppm").arg(m_options.seed).arg(m_done);
    const bool saved = m_desktop.savePicture(box, picture);
    fail(QStringLiteral("an error box came up %1: a window titled \"%2\", %3 x %4%5")
             .arg(when, state.title)
             .arg(state.rect.width()).arg(state.rect.height())
             .arg(saved ? QStringLiteral("; its picture is in %1").arg(picture) : QString()));
    return true;
}

bool Monkey::clickClient(Desktop::WindowId window, QPoint clientPoint)
{
    const QPoint point = m_desktop.state(window).rect.topLeft() + clientPoint;
    if (!m_desktop.input().pressAt(point, XTestInput::Left, {window}))
        return false;
    m_desktop.input().release(XTestInput::Left);
    return true;
}

bool Monkey::waitForMainWindow()
{
    QElapsedTimer clock;
    clock.start();
    while (m_main == 0) {
        if (!m_program.isRunning())
            return fail(QStringLiteral("the program ended before it showed a window: %1").arg(m_program.ending()));
        for (const auto &[window, state] : programWindows()) {
            if (state.viewable && !isLockWindow(state))
                m_main = window;
        }
        if (m_main == 0 && clock.elapsed() > m_options.hangTimeoutMs)
            return fail(QStringLiteral("the program showed no window in %1 s").arg(m_options.hangTimeoutMs / 1000));
        if (m_main == 0)
            QThread::msleep(50);
    }
    if (!answers(QStringLiteral(" at start")))
        return false;
    if (m_options.lock
        && !waitUntil([&] { return shownAs(Role::Backdrop) != 0; }, windowTimeoutMs, QStringLiteral(" at start")))
        return fail(QStringLiteral("the locked program showed no backdrop"));
    m_startKb = ProcessTree::pssKb(m_program.pid());
    say(QStringLiteral("program %1 started, main window 0x%2, PSS %3")
            .arg(m_program.pid()).arg(m_main, 0, 16).arg(megabytes(m_startKb)));
    return true;
}

bool Monkey::tour()
{
    const QString tour = QStringLiteral("in the window tour");
    if (!clickClient(m_main, palettePicture))
        return fail(QStringLiteral("the main window's palette picture is covered"));
    if (!waitUntil([&] { return errorBoxShows(tour) || (shownAs(Role::Palette) && shownAs(Role::Book)); }, windowTimeoutMs))
        return fail(QStringLiteral("the palette picture did not open the colouring book and its palette"));
    if (!m_failure.isEmpty())
        return false;
    ++m_bookOpenings;
    m_keyboard.type(XK_space);
    if (!waitUntil([&] { return !shownAs(Role::Palette) && !shownAs(Role::Book); }, windowTimeoutMs))
        return fail(QStringLiteral("the space bar did not close the colouring book and its palette"));

    // The animation window: the one modal window that comes up, transient for
    // no window of the program (an error box over it would be transient for it).
    if (!clickClient(m_main, figurePicture))
        return fail(QStringLiteral("the main window's figure picture is covered"));
    Desktop::WindowId animation = 0;
    const auto animationShows = [&] {
        const auto program = programWindows();
        for (const auto &[window, state] : program) {
            if (state.viewable && state.modal && !transientForOwn(state, program)) {
                animation = window;
                m_animationSize = state.rect.size();
            }
        }
        return animation != 0;
    };
    if (!waitUntil(animationShows, windowTimeoutMs))
        return fail(QStringLiteral("the figure picture did not open the animation window"));
    ++m_animationOpenings;
    // The warm-up must hold the web engine with its page shown. Its helpers
    // start with the window; the renderer of the page is started by one of
    // them. Then its memory is let settle: no more than 1 MB more in a second.
    const auto rendererRuns = [&] {
        return ProcessTree::of(m_program.pid()).size() > 1 + ProcessTree::children(m_program.pid()).size();
    };
    waitUntil([&] { return errorBoxShows(tour) || rendererRuns(); }, windowTimeoutMs);
    QElapsedTimer since;
    since.start();
    qint64 lastKb = ProcessTree::pssKb(m_program.pid());
    waitUntil(
        [&] {
            if (errorBoxShows(tour))
                return true;
            if (since.elapsed() < 1000)
                return false;
            const qint64 kb = ProcessTree::pssKb(m_program.pid());
            const bool settled = kb - lastKb < 1024;
            lastKb = kb;
            since.restart();
            return settled;
        },
        windowTimeoutMs);
    if (!m_failure.isEmpty())
        return false;
    m_keyboard.type(XK_space);
    if (!waitUntil([&] { return !viewable(animation); }, windowTimeoutMs))
        return fail(QStringLiteral("the space bar did not close the animation window"));
    m_shown = {Role::Main};
    return !m_options.lock || lockHolds(QStringLiteral(" after the window tour"));
}

QString Monkey::playEvent()
{
    // Every event takes the same number of draws, whatever it does with them,
    // so that one seed gives one sequence of choices.
    quint32 draws[8];
    for (quint32 &draw : draws)
        draw = m_dice.draw();
    const int kind = Dice::below(draws[0], 100);
    if (m_options.lock)
        return playLockedEvent(kind, draws + 1);
    if (kind < 50) {
        ++m_kinds[QStringLiteral("keys")];
        return typeKey(draws[1], draws[2], draws[3]);
    }
    return useMouse(kind < 78 ? 0 : kind < 88 ? 1 : 2, draws + 1);
}

QString Monkey::playLockedEvent(int kind, const quint32 *draws)
{
    // Fewer of the keys and presses for the program, for the desktop's
    // shortcuts and presses anywhere.
    if (kind < 40) {
        ++m_kinds[QStringLiteral("keys")];
        return typeKey(draws[0], draws[1], draws[2]);
    }
    if (kind < 50) {
        ++m_kinds[QStringLiteral("desktop keys")];
        return typeChord(draws);
    }
    if (kind < 80)
        return useMouse(kind < 62 ? 0 : kind < 71 ? 1 : 2, draws);
    ++m_kinds[QStringLiteral("desktop presses")];
    return pressDesktop(draws);
}

QString Monkey::typeChord(const quint32 *draws)
{
    const Chord &chord = chords[Dice::below(draws[0], int(std::size(chords)))];
    const unsigned long keysym = chord.keysym ? chord.keysym : pick(letters, draws[1]);
    const int times = 1 + Dice::below(draws[2], 3);
    bool typed = true;
    m_keyboard.hold(chord.modifiers);
    for (int time = 0; time < times; ++time)
        typed = m_keyboard.type(keysym) && typed;
    m_keyboard.release(chord.modifiers);
    if (!typed)
        ++m_missedPresses;
    return QStringLiteral("desktop key %1%2%3")
        .arg(Keyboard::modifierNames(chord.modifiers), Keyboard::name(keysym),
             times > 1 ? QStringLiteral(" (%1 times)").arg(times) : QString());
}

QString Monkey::pressDesktop(const quint32 *draws)
{
    const QHash<Desktop::WindowId, Role> windows = shownWindows();
    // The windows with a frame, and all but the lock's, in the order of
    // their roles, for one seed to give one run.
    QList<Desktop::WindowId> framed, own;
    for (auto window = windows.cbegin(); window != windows.cend(); ++window) {
        if (window.value() == Role::Backdrop || window.value() == Role::Notice)
            continue;
        own.append(window.key());
        if (m_desktop.state(window.key()).frame.top() > 0)
            framed.append(window.key());
    }
    const auto byRole = [&](Desktop::WindowId a, Desktop::WindowId b) { return windows.value(a) < windows.value(b); };
    std::sort(framed.begin(), framed.end(), byRole);
    std::sort(own.begin(), own.end(), byRole);

    const QRect screen = m_desktop.screen();
    const auto within = [](const QRect &area, quint32 xDraw, quint32 yDraw) {
        return QPoint(area.left() + Dice::below(xDraw, area.width()), area.top() + Dice::below(yDraw, area.height()));
    };
    // below() reads a draw's high bits: the low ones choose what a draw's
    // first use leaves open.
    const auto low = [](quint32 draw) { return draw & 0xffffu; };
    QPoint point = within(screen, draws[2], draws[3]);
    QString where = QStringLiteral("on the screen");
    const int place = Dice::below(draws[0], 10);
    if (place == 2) {
        // A few pixels from an edge: the hot corners and edges of desktops, their panels.
        const int inset = int(low(draws[1]) % 4);
        switch (Dice::below(draws[1], 4)) {
        case 0: point.setX(screen.left() + inset); break;
        case 1: point.setX(screen.right() - inset); break;
        case 2: point.setY(screen.top() + inset); break;
        default: point.setY(screen.bottom() - inset); break;
        }
        where = QStringLiteral("at the screen's edge");
    } else if (place >= 3 && place <= 8 && !framed.isEmpty()) {
        const Desktop::WindowId window = framed.at(Dice::below(draws[1], int(framed.size())));
        const Desktop::WindowState state = m_desktop.state(window);
        const QRect frame = state.rect.marginsAdded(state.frame);
        const QRect titleBar(frame.left(), frame.top(), frame.width(), state.frame.top());
        const QString name = roleName(windows.value(window));
        point = within(titleBar, draws[2], draws[3]);
        where = QStringLiteral("on the %1 window's title bar").arg(name);
        if (place == 6 || place == 7) {
            // The buttons: the window menu at the left end, minimise,
            // maximise and close at the right one, each about as wide as the
            // title bar is high.
            const bool leftEnd = low(draws[3]) % 3 == 0;
            const int reach = qMin(titleBar.width(), titleBar.height() * (leftEnd ? 1 : 3));
            point.setX(leftEnd ? titleBar.left() + Dice::below(draws[2], reach)
                               : titleBar.right() - Dice::below(draws[2], reach));
            where = QStringLiteral("on the %1 window's title bar buttons at its %2 end")
                        .arg(name, leftEnd ? QStringLiteral("left") : QStringLiteral("right"));
        } else if (place == 8) {
            const QRect edges[] = {
                QRect(frame.left(), state.rect.bottom() + 1, frame.width(), state.frame.bottom()),
                QRect(frame.left(), frame.top(), state.frame.left(), frame.height()),
                QRect(state.rect.right() + 1, frame.top(), state.frame.right(), frame.height()),
            };
            const QRect edge = edges[low(draws[1]) % 3];
            if (!edge.isEmpty()) {
                point = within(edge, draws[2], draws[3]);
                where = QStringLiteral("on the %1 window's frame").arg(name);
            }
        }
    } else if (place == 9 && !own.isEmpty()) {
        const Desktop::WindowId window = own.at(Dice::below(draws[1], int(own.size())));
        const QRect area = m_desktop.state(window).rect & screen;
        if (!area.isEmpty()) {
            point = within(area, draws[2], draws[3]);
            where = QStringLiteral("in the %1 window").arg(roleName(windows.value(window)));
        }
    }
    point = QPoint(qBound(screen.left(), point.x(), screen.right()), qBound(screen.top(), point.y(), screen.bottom()));

    const int buttonDraw = Dice::below(draws[4], 20);
    const int button = buttonDraw < 9 ? 1 : buttonDraw < 12 ? 3 : buttonDraw < 14 ? 2 : buttonDraw < 16 ? 4
                       : buttonDraw < 18 ? 5 : buttonDraw - 12;
    static const QString buttonNames[] = {QString(), QStringLiteral("left"), QStringLiteral("middle"),
                                          QStringLiteral("right"), QStringLiteral("wheel up"),
                                          QStringLiteral("wheel down"), QStringLiteral("wheel left"),
                                          QStringLiteral("wheel right")};
    const int action = Dice::below(draws[5], 10);   // 0 .. 4 click, 5 .. 6 double click, 7 .. 9 drag
    const int modifierDraw = Dice::below(draws[6], 8);
    const int modifiers = modifierDraw < 4 ? Keyboard::NoModifier : modifierDraw < 6 ? Keyboard::Alt
                          : modifierDraw == 6 ? Keyboard::Control | Keyboard::Alt : Keyboard::Alt | Keyboard::Shift;
    const bool wheel = button >= 4;
    QString what = QStringLiteral("desktop press: %1%2 %3 at %4,%5 %6")
                       .arg(Keyboard::modifierNames(modifiers), buttonNames[button],
                            wheel ? QStringLiteral("turn") : action < 5 ? QStringLiteral("click")
                                                         : action < 7 ? QStringLiteral("double click")
                                                                      : QStringLiteral("drag"))
                       .arg(point.x()).arg(point.y()).arg(where);
    m_keyboard.hold(modifiers);
    m_desktop.input().moveTo(point);
    m_desktop.input().press(XTestInput::Button(button));
    if (!wheel && action >= 7) {
        const QPoint end(screen.left() + int(low(draws[2]) * quint32(screen.width()) >> 16),
                         screen.top() + int(low(draws[3]) * quint32(screen.height()) >> 16));
        constexpr int steps = 6;
        for (int step = 1; step <= steps; ++step)
            m_desktop.input().moveTo(point + (end - point) * step / steps);
        what += QStringLiteral(" to %1,%2").arg(end.x()).arg(end.y());
    }
    m_desktop.input().release(XTestInput::Button(button));
    // A wheel turns a notch a press; a double click presses twice.
    const int more = wheel ? action / 4 : action >= 5 && action < 7 ? 1 : 0;
    for (int again = 0; again < more; ++again)
        m_desktop.input().click(point, XTestInput::Button(button));
    if (wheel && more)
        what += QStringLiteral(" (%1 notches)").arg(1 + more);
    m_keyboard.release(modifiers);
    return what;
}

QString Monkey::typeKey(quint32 which, quint32 key, quint32 modifier)
{
    const int group = Dice::below(which, 100);
    unsigned long keysym = XK_space;
    int modifiers = Keyboard::NoModifier;
    if (group < 22) {
        keysym = XK_space;
    } else if (group < 52) {
        keysym = pick(letters, key);
        if (Dice::below(modifier, 5) == 0)
            modifiers = Keyboard::Shift;
    } else if (group < 62) {
        keysym = pick(digits, key);
    } else if (group < 72) {
        keysym = pick(punctuation, key);
    } else if (group < 82) {
        keysym = pick(umlauts, key);
    } else if (group < 88) {
        keysym = XK_Tab;
        if (Dice::below(modifier, 3) == 0)
            modifiers = Keyboard::Shift;
    } else {
        // Alt with a character key. Left out: Alt+Tab, Alt+Shift+Tab and
        // Alt+space, which the window manager takes for switching windows and
        // for its window menu (Alt+F4, Alt+Escape: no such keys are typed).
        const int kind = Dice::below(key, 4);
        keysym = kind == 0 ? pick(digits, modifier) : kind == 1 ? pick(punctuation, modifier)
                 : kind == 2 ? pick(umlauts, modifier) : pick(letters, modifier);
        modifiers = Keyboard::Alt | (Dice::below(modifier, 4) == 0 ? Keyboard::Shift : 0);
    }
    if (!m_keyboard.type(keysym, modifiers))
        ++m_missedPresses;
    return QStringLiteral("key %1%2%3")
        .arg(modifiers & Keyboard::Alt ? QStringLiteral("Alt+") : QString(),
             modifiers & Keyboard::Shift ? QStringLiteral("Shift+") : QString(), Keyboard::name(keysym));
}

QString Monkey::useMouse(int kind, const quint32 *draws)
{
    static const QString kinds[] = {QStringLiteral("click"), QStringLiteral("double click"), QStringLiteral("drag")};
    ++m_kinds[kinds[kind] + QLatin1Char('s')];
    const QHash<Desktop::WindowId, Role> windows = shownWindows();
    // In the order of their roles, for one seed to give one run.
    QList<Desktop::WindowId> shown = windows.keys();
    shown.removeIf([&](Desktop::WindowId window) {
        return windows.value(window) == Role::Backdrop || windows.value(window) == Role::Notice;
    });
    std::sort(shown.begin(), shown.end(), [&](Desktop::WindowId a, Desktop::WindowId b) {
        return windows.value(a) < windows.value(b);
    });
    if (shown.isEmpty()) {
        ++m_missedPresses;
        return kinds[kind] + QStringLiteral(": no window shown");
    }
    const Desktop::WindowId target = shown.at(Dice::below(draws[0], int(shown.size())));
    const QRect area = m_desktop.state(target).rect & m_desktop.screen();
    if (area.isEmpty()) {
        ++m_missedPresses;
        return kinds[kind] + QStringLiteral(": the %1 window is off the screen").arg(roleName(windows.value(target)));
    }
    // Half the presses go near a corner, where the picture buttons and the
    // close pictures are; the others anywhere in the window.
    const int place = Dice::below(draws[1], 8);
    const int near = qMin(60, qMin(area.width(), area.height()));
    QPoint point(area.left() + Dice::below(draws[2], area.width()), area.top() + Dice::below(draws[3], area.height()));
    if (place < 4) {
        const int dx = Dice::below(draws[2], near);
        const int dy = Dice::below(draws[3], near);
        point = QPoint(place & 1 ? area.right() - dx : area.left() + dx, place & 2 ? area.bottom() - dy : area.top() + dy);
    }
    const int buttonDraw = Dice::below(draws[4], 20);
    const int button = buttonDraw < 14 ? 1 : buttonDraw < 17 ? 3 : 2;
    static const QString buttonNames[] = {QString(), QStringLiteral("left"), QStringLiteral("middle"),
                                          QStringLiteral("right")};
    QString what = QStringLiteral("%1 %2 at %3,%4").arg(buttonNames[button], kinds[kind]).arg(point.x()).arg(point.y());

    const Desktop::WindowId pressed = m_desktop.input().pressAt(point, XTestInput::Button(button), shown);
    if (!pressed) {
        ++m_missedPresses;
        return what + QStringLiteral(": not pressed, the %1 window is covered there").arg(roleName(windows.value(target)));
    }
    what += QStringLiteral(" on the %1 window").arg(roleName(windows.value(pressed)));
    if (kind == 2) {
        const QRect reach = area.adjusted(-80, -80, 80, 80) & m_desktop.screen();
        const QPoint end(reach.left() + Dice::below(draws[5], reach.width()),
                         reach.top() + Dice::below(draws[6], reach.height()));
        constexpr int steps = 6;
        for (int step = 1; step <= steps; ++step)
            m_desktop.input().moveTo(point + (end - point) * step / steps);
        what += QStringLiteral(" to %1,%2").arg(end.x()).arg(end.y());
    }
    m_desktop.input().release(XTestInput::Button(button));
    if (kind == 1) {
        // The second press only where the first one went: the first may have
        // closed or covered that window.
        if (m_desktop.input().pressAt(point, XTestInput::Button(button), {pressed}))
            m_desktop.input().release(XTestInput::Button(button));
        else
            what += QStringLiteral(" (no second press: the window went away)");
    }
    return what;
}

bool Monkey::check(int event, const QString &what)
{
    const QString after = QStringLiteral(" after event %1 (%2)").arg(event).arg(what);
    // The first round trip is the one that waits for the event's handling.
    // What the event set going may show or move windows a moment later (work
    // the program posted to itself): more round trips, until the windows stay
    // as they are, so that the next event meets the same windows whenever a
    // seed is run. A window that never stays still gets a few rounds only.
    QString before = layout();
    for (int round = 0; round < 20; ++round) {
        if (!answers(after))
            return false;
        const QString now = layout();
        if (now == before)
            break;
        before = now;
    }

    const QHash<Desktop::WindowId, Role> windows = shownWindows();
    // First, as what follows from it: a lock that gave up lets the window
    // manager have the keys and presses, which may take the windows away.
    if (m_options.lock && !backdropShows(after))
        return false;
    if (!windows.contains(m_main))
        return fail(QStringLiteral("the main window is gone%1").arg(after));
    if (errorBoxShows(after.mid(1)))
        return false;
    const QList<Role> roles = windows.values();
    const QSet<Role> shown(roles.cbegin(), roles.cend());
    m_bookOpenings += shown.contains(Role::Book) && !m_shown.contains(Role::Book);
    m_animationOpenings += shown.contains(Role::Animation) && !m_shown.contains(Role::Animation);
    m_shown = shown;
    return !m_options.lock || lockHolds(after);
}

bool Monkey::backdropShows(const QString &after)
{
    // The lock hides the backdrop when it gives up: when it cannot hold the
    // keyboard and the mouse, or the window manager keeps the backdrop above
    // the program's windows.
    return shownAs(Role::Backdrop) || fail(QStringLiteral("the backdrop is gone%1").arg(after));
}

bool Monkey::lockHolds(const QString &after)
{
    if (!backdropShows(after))
        return false;
    for (const auto &[window, state] : programWindows()) {
        const QString done = state.shaded ? QStringLiteral("rolled up")
                             : state.hidden ? QStringLiteral("minimised")
                             : state.maximised && !isBackdrop(state) ? QStringLiteral("maximised") : QString();
        if (!done.isEmpty())
            return fail(QStringLiteral("the window manager %1 %2%3").arg(done, describeWindow(window), after));
    }
    // The window manager's word on the focus, and the X server's: where the keys go.
    const auto focused = [&] {
        return m_desktop.clientsOf(m_program.pid()).contains(m_desktop.activeWindow())
               && m_desktop.pidOf(m_desktop.inputFocus()) == m_program.pid();
    };
    if (!focused() && !waitUntil(focused, focusSettleMs, after)) {
        if (!m_failure.isEmpty())
            return false;
        return fail(QStringLiteral("the focus is not on a window of the program, %1 ms%2: the window manager's "
                                   "active window is %3, the keys go to %4")
                        .arg(focusSettleMs).arg(after)
                        .arg(describeWindow(m_desktop.activeWindow()), describeWindow(m_desktop.inputFocus())));
    }
    return !foreignWindowShows(after);
}

bool Monkey::foreignWindowShows(const QString &after)
{
    const auto others = [&] {
        QHash<Desktop::WindowId, Desktop::TopLevel> shown;
        for (const Desktop::TopLevel &window : m_desktop.shownTopLevels()) {
            if (window.pid != m_program.pid() && !m_othersAtStart.contains(window.window))
                shown.insert(window.window, window);
        }
        return shown;
    };
    // A frame of the program's window lies empty for a moment as the window
    // goes: a window counts once it has shown for a while.
    QHash<Desktop::WindowId, Desktop::TopLevel> staying = others();
    QElapsedTimer clock;
    clock.start();
    while (!staying.isEmpty() && clock.elapsed() < unknownWindowSettleMs) {
        QThread::msleep(50);
        const QHash<Desktop::WindowId, Desktop::TopLevel> now = others();
        staying.removeIf([&](const auto &window) { return !now.contains(window.key()); });
    }
    if (staying.isEmpty())
        return false;
    const Desktop::TopLevel window = staying.begin().value();
    const QString picture = QStringLiteral("monkey-other-%1-%2.ppm").arg(m_options.seed).arg(m_done);
    const bool saved = m_desktop.savePicture(window.window, picture);
    fail(QStringLiteral("a window not the program's came up%1: 0x%2 \"%3\" of %4%5, %6 x %7 at %8,%9%10")
             .arg(after).arg(window.window, 0, 16).arg(window.title)
             .arg(window.pid ? QStringLiteral("process %1").arg(window.pid) : QStringLiteral("no process named"))
             .arg(window.overrideRedirect ? QStringLiteral(", past the window manager") : QString())
             .arg(window.rect.width()).arg(window.rect.height()).arg(window.rect.x()).arg(window.rect.y())
             .arg(saved ? QStringLiteral("; its picture is in %1").arg(picture) : QString()));
    return true;
}

QString Monkey::describeWindow(Desktop::WindowId window) const
{
    if (!window)
        return QStringLiteral("no window");
    const Desktop::WindowState state = m_desktop.state(window);
    if (!state.exists)
        return QStringLiteral("window 0x%1 (gone)").arg(window, 0, 16);
    const qint64 pid = m_desktop.pidOf(window);
    const QHash<Desktop::WindowId, Role> shown = shownWindows();
    const QString role = shown.contains(window) ? QStringLiteral(", the %1 window").arg(roleName(shown.value(window)))
                                                : QString();
    const QString owner = pid == m_program.pid() ? QString()
                          : pid ? QStringLiteral(" of process %1").arg(pid) : QStringLiteral(" of no process named");
    return QStringLiteral("window 0x%1 \"%2\"%3%4").arg(window, 0, 16).arg(state.title, role, owner);
}

void Monkey::sampleMemory(int event)
{
    const qint64 kb = ProcessTree::pssKb(m_program.pid());
    if (event > m_warmUp)
        m_memory.add(kb);
    if (m_options.trace)
        say(QStringLiteral("PSS %1 after event %2 (the program itself %3, %4 processes)")
                .arg(megabytes(kb)).arg(event).arg(megabytes(ProcessTree::ownPssKb(m_program.pid())))
                .arg(ProcessTree::of(m_program.pid()).size()));
}

bool Monkey::endProgram()
{
    if (m_options.lock) {
        // The one way out of the lock, into whichever of its windows has the focus.
        for (const QChar letter : exitWord)
            m_keyboard.type(letter.unicode());
        if (!m_program.endedCleanly(windowTimeoutMs))
            return fail(QStringLiteral("typing \"%1\" at the end did not end the locked program cleanly: %2")
                            .arg(exitWord, m_program.ending()));
        return true;
    }
    // The close box of the main window ends the program; the modal animation
    // window has to go first, as a user would close it.
    if (const Desktop::WindowId animation = shownAs(Role::Animation)) {
        m_desktop.askToClose(animation);
        if (!waitUntil([&] { return !viewable(animation); }, windowTimeoutMs, QStringLiteral(" at the end")))
            return fail(QStringLiteral("the animation window did not close when asked to at the end"));
    }
    m_desktop.askToClose(m_main);
    if (!m_program.endedCleanly(windowTimeoutMs))
        return fail(QStringLiteral("closing the main window at the end did not end the program cleanly: %1")
                        .arg(m_program.ending()));
    return true;
}

QString Monkey::roleName(Role role)
{
    switch (role) {
    case Role::Main:
        return QStringLiteral("main");
    case Role::Palette:
        return QStringLiteral("palette");
    case Role::Book:
        return QStringLiteral("colouring book");
    case Role::Animation:
        return QStringLiteral("animation");
    case Role::Backdrop:
        return QStringLiteral("backdrop");
    case Role::Notice:
        return QStringLiteral("notice");
    case Role::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

void Monkey::printSummary(bool passed, qint64 elapsedMs) const
{
    QStringList kinds;
    QStringList names{QStringLiteral("keys"), QStringLiteral("clicks"), QStringLiteral("double clicks"),
                      QStringLiteral("drags")};
    if (m_options.lock)
        names << QStringLiteral("desktop keys") << QStringLiteral("desktop presses");
    for (const QString &kind : names)
        kinds << QStringLiteral("%1 %2").arg(m_kinds.value(kind)).arg(kind);
    say(QStringLiteral("seed %1, %2 of %3 events (%4; %5 not sent: no key, or no window of the program under the point)")
            .arg(m_options.seed).arg(m_done).arg(m_options.events).arg(kinds.join(QStringLiteral(", ")))
            .arg(m_missedPresses));
    say(QStringLiteral("colouring book shown %1 times, animation window %2 times")
            .arg(m_bookOpenings).arg(m_animationOpenings));
    say(QStringLiteral("longest stall %1%2 (limit %3 ms); longest ping round trip %4%5")
            .arg(milliseconds(m_longestStall.ns), m_longestStall.when).arg(m_options.stallLimitMs)
            .arg(milliseconds(m_longestRoundTrip.ns), m_longestRoundTrip.when));
    if (m_memory.enough())
        say(QStringLiteral("PSS of the program and its helpers: at start %1, after warm-up %2, at the end %3 "
                           "(growth %4, limit %5 MB; highest %6; %7 samples)")
                .arg(megabytes(m_startKb), megabytes(m_memory.afterWarmUpKb()), megabytes(m_memory.atEndKb()),
                     megabytes(m_memory.growthKb()))
                .arg(m_options.memoryLimitMb).arg(megabytes(m_memory.highestKb())).arg(m_memory.count()));
    else
        say(QStringLiteral("PSS of the program and its helpers: at start %1; too few samples after the warm-up "
                           "for a verdict on growth (%2)")
                .arg(megabytes(m_startKb)).arg(m_memory.count()));
    say(QStringLiteral("duration %1 s").arg(elapsedMs / 1000.0, 0, 'f', 1));
    if (passed) {
        say(QStringLiteral("passed"));
        return;
    }
    say(QStringLiteral("FAILED: %1").arg(m_failure));
    if (!m_recent.isEmpty())
        say(QStringLiteral("last events:\n    %1").arg(m_recent.join(QStringLiteral("\n    "))));
    const QString output = m_program.outputTail(20);
    if (!output.isEmpty())
        say(QStringLiteral("the program's last output:\n    %1").arg(output.split(QLatin1Char('\n')).join(QStringLiteral("\n    "))));
    say(QStringLiteral("repeat with: monkey%1 --seed %2 --events %3 --program %4 --media %5")
            .arg(m_options.lock ? QStringLiteral(" --lock") : QString())
            .arg(m_options.seed).arg(m_done).arg(m_options.program, m_options.media));
}
