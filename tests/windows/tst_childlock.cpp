// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopprobe.h"
#include "letterpicture.h"
#include "privatedesktop.h"
#include "xtestinput.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <algorithm>

// The child lock of the real program, started as a child process on an X
// server of the test's own, driven through XTEST. The window manager is the one
// PURZELBUNT_TEST_WINDOW_MANAGER names (openbox when unset): the suite runs
// this test once under each. Each shortcut and press is tried without the lock
// too, where the window manager must act on it: so a row cannot pass because
// the binding is missing.

namespace {

constexpr int timeout = 20000;

// Openbox's bindings: the usual ones of desktops for closing, switching and
// leaving windows, and menus on the Super key and Ctrl+Escape as desktops with
// a start menu have them; the mouse bindings on frames and the desktop are
// openbox's own. Without the iconify animation, which sets the frame's old size
// again at its end, undoing a new picture's size shown meanwhile.
const QByteArray openboxRc =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
    "  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>\n"
    "  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout><animateIconify>no</animateIconify></theme>\n"
    "  <desktops><number>4</number><popupTime>0</popupTime></desktops>\n"
    "  <menu><file>MENU_FILE</file></menu>\n"
    "  <keyboard>\n"
    "    <keybind key=\"A-F4\"><action name=\"Close\"/></keybind>\n"
    "    <keybind key=\"A-Tab\"><action name=\"NextWindow\"/></keybind>\n"
    "    <keybind key=\"A-space\"><action name=\"ShowMenu\"><menu>client-menu</menu></action></keybind>\n"
    "    <keybind key=\"A-Escape\"><action name=\"Lower\"/><action name=\"FocusToBottom\"/><action name=\"Unfocus\"/></keybind>\n"
    "    <keybind key=\"Super_L\"><action name=\"ShowMenu\"><menu>root-menu</menu></action></keybind>\n"
    "    <keybind key=\"C-Escape\"><action name=\"ShowMenu\"><menu>root-menu</menu></action></keybind>\n"
    "    <keybind key=\"C-A-Right\"><action name=\"GoToDesktop\"><to>right</to><wrap>no</wrap></action></keybind>\n"
    "    <keybind key=\"C-A-d\"><action name=\"ToggleShowDesktop\"/></keybind>\n"
    "  </keyboard>\n"
    "  <mouse>\n"
    "    <context name=\"Frame\">\n"
    "      <mousebind button=\"A-Down\" action=\"Click\"><action name=\"GoToDesktop\"><to>next</to></action></mousebind>\n"
    "      <mousebind button=\"A-S-Down\" action=\"Click\"><action name=\"SendToDesktop\"><to>next</to><follow>no</follow></action></mousebind>\n"
    "    </context>\n"
    "    <context name=\"Titlebar Top Right Bottom Left TLCorner TRCorner BRCorner BLCorner Client\">\n"
    "      <mousebind button=\"Left\" action=\"Press\"><action name=\"Focus\"/><action name=\"Raise\"/></mousebind>\n"
    "    </context>\n"
    "    <context name=\"Close\">\n"
    "      <mousebind button=\"Left\" action=\"Click\"><action name=\"Close\"/></mousebind>\n"
    "    </context>\n"
    "    <context name=\"Iconify\">\n"
    "      <mousebind button=\"Left\" action=\"Click\"><action name=\"Iconify\"/></mousebind>\n"
    "    </context>\n"
    "    <context name=\"Root\">\n"
    "      <mousebind button=\"Middle\" action=\"Press\"><action name=\"ShowMenu\"><menu>client-list-combined-menu</menu></action></mousebind>\n"
    "      <mousebind button=\"Right\" action=\"Press\"><action name=\"ShowMenu\"><menu>root-menu</menu></action></mousebind>\n"
    "      <mousebind button=\"Down\" action=\"Click\"><action name=\"GoToDesktop\"><to>next</to></action></mousebind>\n"
    "    </context>\n"
    "  </mouse>\n"
    "</openbox_config>\n";

const QByteArray openboxMenu =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<openbox_menu xmlns=\"http://openbox.org/3.4/menu\">\n"
    "  <menu id=\"root-menu\" label=\"Desktop\">\n"
    "    <item label=\"Nothing\"><action name=\"Execute\"><command>true</command></action></item>\n"
    "  </menu>\n"
    "</openbox_menu>\n";

// Where the Clearlooks theme puts a title bar's buttons, from the right end of
// the window's client area, in pixels.
constexpr int closeButtonFromRight = 10;
constexpr int iconifyButtonFromRight = 42;
// The animation button in the bottom right corner of the start picture, in
// the main window's client area.
const QPoint animationButton(273, 276);
// A point of the start smiley's face, right of its eyes, in the main window's
// client area, and the face's colour before the first press floods it.
const QPoint smileyFace(250, 110);
const QRgb smileyYellow = qRgb(255, 255, 0);
// The lock's backdrop.
const QRgb backdropColour = qRgb(255, 244, 200);

// Keys whose pictures are written to the program's folder, each of its own
// size: the main window takes the size of the picture it shows.
struct Letter {
    const char *keysym;
    QSize size;
};
const Letter letters[] = {{"a", {240, 160}}, {"b", {260, 180}}, {"c", {280, 200}}};

// The lock's own logic, the same under every window manager, is tried under
// openbox alone (another client's keyboard grab stops mutter, for one).
const char lockOwnLogic[] = "the lock's own logic, tried under openbox";

enum class Target { Main, Book, Animation };
// Where a press outside the program's windows goes: a point of the backdrop,
// points along the main window's title bar, its close box, points along the
// panels, or a given point.
enum class Place { Backdrop, TitleBar, CloseBox, Panels, Point };
using WindowManager = PrivateDesktop::WindowManager;

// The key chords desktops bind, and whether the window manager of a run
// answers each with its own bindings (openbox: those of the test's rc).
struct Shortcut {
    const char *name;
    Target target;
    QStringList keys;
    QList<WindowManager> answeredBy;
};

QList<Shortcut> shortcutTable()
{
    const auto all = PrivateDesktop::windowManagers();
    const WindowManager openbox = WindowManager::Openbox, mutter = WindowManager::Mutter,
                        xfwm4 = WindowManager::Xfwm4, icewm = WindowManager::IceWM, kwin = WindowManager::KWin;
    return {
        {"Alt+F4 on the main window", Target::Main, {"Alt_L", "F4"}, all},
        // Mutter, IceWM and KWin keep to the book's hints, which offer no
        // closing; mutter answers only when it has left the focus with the
        // palette, KWin not at all.
        {"Alt+F4 on the colouring book", Target::Book, {"Alt_L", "F4"}, {openbox, xfwm4}},
        {"Alt+F4 on the animation window", Target::Animation, {"Alt_L", "F4"}, all},
        {"Alt+Tab", Target::Main, {"Alt_L", "Tab"}, all},
        {"Alt+Space", Target::Main, {"Alt_L", "space"}, {openbox, xfwm4, icewm}},
        {"Alt+F3", Target::Main, {"Alt_L", "F3"}, {icewm, kwin}},
        // Minimising: no window manager minimises the main window, which
        // offers no minimising in its hints.
        {"Alt+F9", Target::Main, {"Alt_L", "F9"}, {}},
        {"Alt+Escape", Target::Main, {"Alt_L", "Escape"}, {openbox, mutter, icewm}},
        {"Super", Target::Main, {"Super_L"}, {openbox, icewm}},
        {"Super+D", Target::Main, {"Super_L", "d"}, {kwin}},
        {"Super+End", Target::Main, {"Super_L", "End"}, {mutter}},
        {"Ctrl+Escape", Target::Main, {"Control_L", "Escape"}, {openbox, icewm}},
        {"Ctrl+Alt+Right", Target::Main, {"Control_L", "Alt_L", "Right"}, {openbox, mutter, xfwm4, icewm}},
        {"Ctrl+Alt+D", Target::Main, {"Control_L", "Alt_L", "d"}, {openbox, xfwm4, icewm}},
        {"Ctrl+F2", Target::Main, {"Control_L", "F2"}, {xfwm4, kwin}},
    };
}

// The buttons of a panel that switch desktops or show the desktop, on the
// screen, under the window managers with a panel of their own in their
// default configuration on the tests' 1280x1024 screen: Xfce's top bar
// (pager) and dock, IceWM's taskbar.
QList<QPair<const char *, QPoint>> panelButtons(WindowManager manager)
{
    switch (manager) {
    case WindowManager::Xfwm4:
        return {{"the pager's second desktop", {1077, 13}}, {"the dock's show-desktop button", {509, 1000}}};
    case WindowManager::IceWM:
        return {{"the second workspace button", {152, 1011}}, {"the show-desktop button", {65, 1011}}};
    default:
        return {};
    }
}

using LetterPicture::jpeg;
using LetterPicture::writeFile;

// All a shortcut or a press could change: whether the program runs, its
// shown windows, the focus, the desktop, and the shown windows of the display
// with their stacking (a window manager's menu is one more).
struct Scene {
    bool running = false;
    QList<quint32> programWindows;
    quint32 active = 0;
    int desktop = -1;
    bool showingDesktop = false;
    QList<quint32> topWindows;

    bool operator==(const Scene &) const = default;

    QString text() const
    {
        QStringList windows, tops;
        for (quint32 window : programWindows)
            windows << QString::number(window, 16);
        for (quint32 window : topWindows)
            tops << QString::number(window, 16);
        return QStringLiteral("running %1, program windows [%2], active %3, desktop %4, showing desktop %5, "
                              "shown top windows [%6]")
            .arg(running)
            .arg(windows.join(u' '))
            .arg(active, 0, 16)
            .arg(desktop)
            .arg(showingDesktop)
            .arg(tops.join(u' '));
    }
};

} // namespace

class TestChildLock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void programShowsAndAnswersPresses();
    void backdropLiesBeneathTheProgramOnly();
    void windowsAreMappedAboveTheBackdrop();
    void pressActivatesTheWindowPressed();
    void windowsKeepTheirPlaces();
    void shortcuts_data();
    void shortcuts();
    void pressesOutsideTheProgram_data();
    void pressesOutsideTheProgram();
    void windowsTakenAwayComeBack_data();
    void windowsTakenAwayComeBack();
    void exitWord_data();
    void exitWord();
    void windowBeneathTheBackdropComesBack();
    void killedProgramFreesKeyboardAndMouse();
    void refusedGrabLeavesTheProgramUnlocked_data();
    void refusedGrabLeavesTheProgramUnlocked();
    void waylandDesktopGetsNoBackdrop();

private:
    enum class Start { Unlocked, Locked, LockedWithoutGrab };
    // Starts the program, with --lock unless Unlocked, and waits until its main
    // window is shown and active and, when Locked, the keyboard and the mouse
    // are held. `extraVariables`: NAME=value for its environment.
    bool startProgram(Start start, const QStringList &extraVariables = {});
    QString standardError() const;
    Scene scene() const;
    // Waits until the window manager and the program have handled all that
    // was sent to them before.
    bool settle();
    // Whether the main window's frame lies in the middle of the screen.
    bool mainWindowCentred() const;
    // Whether the screen shows the start smiley's face, unpressed.
    bool smileyShows() const;
    // Types the next of the letters and waits for the main window to show its picture.
    bool typeLetter();
    // Opens the window `target` (the colouring book by its key, the animation
    // window by its button) and waits for it to have the focus; its id.
    quint32 open(Target target);
    void chord(const QStringList &keysyms);
    // After a shortcut or a press: locked, nothing may have changed since
    // `before`; unlocked, the window manager must have acted on it, which shows
    // that the row tests something it answers. Empty, or what went wrong.
    QString sceneFault(bool locked, const Scene &before);
    // The lock's window of the role `role` ("backdrop", "notice"), or 0.
    quint32 lockWindow(const QByteArray &role) const;
    quint32 backdrop() const;
    QList<quint32> programClients() const;
    // Waits until `count` of the program's clients are shown; them.
    QList<quint32> shownProgramWindows(int count) const;
    int titleBarY() const;

    WindowManager m_windowManager = WindowManager::Openbox;
    std::unique_ptr<PrivateDesktop> m_desktop;
    std::unique_ptr<DesktopProbe> m_probe;
    std::unique_ptr<XTestInput> m_input;
    QTemporaryDir m_folder;
    QProcess m_otherClient;
    quint32 m_otherWindow = 0;
    QProcess m_program;
    int m_runs = 0;
    quint32 m_main = 0;
    int m_nextLetter = 0;
};

void TestChildLock::initTestCase()
{
    m_windowManager = PrivateDesktop::ofThisRun();
    QVERIFY(m_folder.isValid());
    const QString program = m_folder.filePath(QStringLiteral("purzelbunt"));
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/purzelbunt"), program));
    // The program loads the browser engine from beside itself at the animation
    // window's first opening; without it the window opens with an error box.
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/purzelbunt-browser.so"),
                        m_folder.filePath(QStringLiteral("purzelbunt-browser.so"))));
    for (const Letter &letter : letters)
        QVERIFY(writeFile(m_folder.filePath(QLatin1String(letter.keysym) + QStringLiteral(".jpg")),
                          jpeg(letter.size)));
    QVERIFY(writeFile(m_folder.filePath(QStringLiteral("purzel.htm")),
                      "<html><head><title>Purzelbunt</title></head><body>Purzelbunt</body></html>"));

    m_desktop = m_windowManager == WindowManager::Openbox
                    ? std::make_unique<PrivateDesktop>(openboxRc, openboxMenu)
                    : std::make_unique<PrivateDesktop>(m_windowManager);
    QString why;
    QVERIFY2(m_desktop->start(m_probe, m_input, why), qPrintable(why));
    // The server's first XTEST event switches its core pointer to the XTEST
    // device, which a client may take for that event: it is a move.
    m_input->moveTo(QPoint(1, 1));

    // Another program's window, in a corner where none of the program's lies.
    const QList<quint32> before = m_probe->clients();
    m_otherClient.setProcessEnvironment(m_desktop->environment());
    m_otherClient.setStandardErrorFile(QProcess::nullDevice());
    m_otherClient.start(QStringLiteral("xmessage"),
                        {QStringLiteral("-geometry"), QStringLiteral("-0-0"), QStringLiteral("another program")});
    QVERIFY(m_otherClient.waitForStarted());
    // The one new client (xmessage names no process id on its window).
    QTRY_COMPARE_WITH_TIMEOUT(m_probe->clients().size(), before.size() + 1, timeout);
    for (quint32 window : m_probe->clients()) {
        if (!before.contains(window))
            m_otherWindow = window;
    }
}

void TestChildLock::cleanup()
{
    m_probe->stopRecordingStackings();
    m_program.kill();
    m_program.waitForFinished(timeout);
    // A window manager's menu or window cycle left open holds the keyboard.
    // A loaded window manager may open it only after a first Escape, so
    // Escape is typed until nothing holds the keyboard and the mouse.
    const auto released = [this] { return !m_probe->findsKeyboardHeld() && !m_probe->findsPointerHeld(); };
    constexpr int escapeAgainMs = 500;
    const bool free = QTest::qWaitFor(
        [&] {
            m_input->keyDown("Escape");
            m_input->keyUp("Escape");
            return QTest::qWaitFor(released, escapeAgainMs);
        },
        timeout);
    QVERIFY(free);
    m_probe->leaveShowingDesktop();
    m_probe->switchToDesktop(0);
    QVERIFY(m_probe->syncWithWindowManager());
    QTRY_VERIFY_WITH_TIMEOUT(released(), timeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_probe->currentDesktop(), 0, timeout);
}

void TestChildLock::cleanupTestCase()
{
    m_otherClient.kill();
    m_otherClient.waitForFinished(timeout);
}

bool TestChildLock::startProgram(Start start, const QStringList &extraVariables)
{
    m_nextLetter = 0;
    QProcessEnvironment environment = m_desktop->environment();
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The web engine refuses to start as root with its sandbox on.
    if (::geteuid() == 0)
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    for (const QString &variable : extraVariables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    m_program.setProcessEnvironment(environment);
    m_program.setStandardOutputFile(QProcess::nullDevice());
    m_program.setStandardErrorFile(m_folder.filePath(QStringLiteral("stderr-%1.txt").arg(++m_runs)));
    m_program.setWorkingDirectory(m_folder.path());
    m_program.start(m_folder.filePath(QStringLiteral("purzelbunt")),
                    start == Start::Unlocked ? QStringList {} : QStringList {QStringLiteral("--lock")});
    if (!m_program.waitForStarted(timeout))
        return false;
    const bool shown = QTest::qWaitFor(
        [&] {
            const QList<quint32> windows = programClients();
            return !windows.isEmpty() && m_probe->isViewable(windows.front())
                   && m_probe->activeWindow() == windows.front();
        },
        timeout);
    if (!shown) {
        qWarning("the main window is not shown with the focus: %s", qPrintable(scene().text()));
        return false;
    }
    m_main = programClients().front();
    if (start == Start::Locked
        && !QTest::qWaitFor(
            [&] {
                // The notice comes once the main window is painted.
                const quint32 notice = lockWindow("notice");
                return m_probe->findsKeyboardHeld() && m_probe->findsPointerHeld() && notice
                       && m_probe->isViewable(notice);
            },
            timeout)) {
        qWarning("not locked: keyboard held %d, mouse held %d, notice %x; %s", m_probe->findsKeyboardHeld(),
                 m_probe->findsPointerHeld(), lockWindow("notice"), qPrintable(scene().text()));
        return false;
    }
    // The main window centres itself again once it knows its frame, which may
    // be after it got the focus.
    if (!QTest::qWaitFor([&] { return mainWindowCentred(); }, timeout)) {
        qWarning("the main window is not centred: %d,%d", m_probe->rect(m_main).x(), m_probe->rect(m_main).y());
        return false;
    }
    return settle();
}

bool TestChildLock::mainWindowCentred() const
{
    const QRect outer = m_probe->rect(m_main).marginsAdded(m_probe->frameExtents(m_main));
    const QSize screen = m_probe->screenSize();
    return outer.topLeft() == QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

bool TestChildLock::smileyShows() const
{
    return m_probe->pixel(m_probe->rect(m_main).topLeft() + smileyFace) == smileyYellow;
}

QString TestChildLock::standardError() const
{
    QFile file(m_folder.filePath(QStringLiteral("stderr-%1.txt").arg(m_runs)));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// The program's clients, but for the lock's backdrop and its notice, oldest first.
QList<quint32> TestChildLock::programClients() const
{
    QList<quint32> windows = m_probe->clientsOf(m_program.processId());
    windows.removeIf([&](quint32 window) {
        const QByteArray role = m_probe->role(window);
        return role == "backdrop" || role == "notice";
    });
    return windows;
}

QList<quint32> TestChildLock::shownProgramWindows(int count) const
{
    QList<quint32> shown;
    // The caller checks the count: a failure then shows what came.
    [[maybe_unused]] const bool all = QTest::qWaitFor(
        [&] {
            shown.clear();
            for (quint32 window : programClients()) {
                if (m_probe->isViewable(window))
                    shown << window;
            }
            return shown.size() == count;
        },
        timeout);
    return shown;
}

Scene TestChildLock::scene() const
{
    Scene scene;
    scene.running = m_program.state() == QProcess::Running;
    for (quint32 window : programClients()) {
        if (m_probe->isViewable(window))
            scene.programWindows << window;
    }
    scene.active = m_probe->activeWindow();
    scene.desktop = m_probe->currentDesktop();
    scene.showingDesktop = m_probe->showingDesktop();
    scene.topWindows = m_probe->shownTopWindows();
    return scene;
}

bool TestChildLock::settle()
{
    // The window manager has acted on what it got; then the program has read
    // what the window manager sent it, and gone round its event loop once more.
    return m_probe->syncWithWindowManager() && m_probe->ping(m_main) && m_probe->ping(m_main)
           && m_probe->syncWithWindowManager();
}

bool TestChildLock::typeLetter()
{
    const Letter &letter = letters[m_nextLetter++ % std::size(letters)];
    m_input->type(letter.keysym);
    // The window takes the picture's size, then centres itself anew.
    return QTest::qWaitFor([&] { return m_probe->rect(m_main).size() == letter.size && mainWindowCentred(); },
                           timeout);
}

void TestChildLock::chord(const QStringList &keysyms)
{
    for (const QString &keysym : keysyms)
        m_input->keyDown(keysym.toLatin1().constData());
    for (auto keysym = keysyms.crbegin(); keysym != keysyms.crend(); ++keysym)
        m_input->keyUp(keysym->toLatin1().constData());
}

QString TestChildLock::sceneFault(bool locked, const Scene &before)
{
    if (!locked) {
        if (!QTest::qWaitFor([&] { return scene() != before; }, timeout))
            return QStringLiteral("nothing changed: ") + before.text();
        return {};
    }
    if (!settle())
        return QStringLiteral("the window manager or the program did not settle");
    const Scene after = scene();
    if (after != before)
        return QStringLiteral("before: %1\nafter: %2").arg(before.text(), after.text());
    return {};
}

int TestChildLock::titleBarY() const
{
    return m_probe->rect(m_main).y() - m_probe->frameExtents(m_main).top() / 2;
}

quint32 TestChildLock::open(Target target)
{
    if (target == Target::Main)
        return m_main;
    if (target == Target::Book)
        m_input->type("numbersign");
    else
        m_input->click(m_probe->rect(m_main).topLeft() + animationButton);
    // The book comes after its palette. Mutter leaves the focus with the
    // palette, shown first, which answers the space bar as the book does.
    quint32 window = 0;
    const bool opened = QTest::qWaitFor(
        [&] {
            const QList<quint32> windows = programClients();
            window = windows.isEmpty() ? 0 : windows.back();
            const quint32 active = m_probe->activeWindow();
            return window != m_main && m_probe->isViewable(window)
                   && (active == window || (target == Target::Book && windows.indexOf(active) > 0));
        },
        timeout);
    if (!opened)
        qWarning("the window did not open with the focus: newest %x; %s", window, qPrintable(scene().text()));
    return opened ? window : 0;
}

quint32 TestChildLock::lockWindow(const QByteArray &role) const
{
    for (quint32 window : m_probe->clientsOf(m_program.processId())) {
        if (m_probe->role(window) == role)
            return window;
    }
    return 0;
}

quint32 TestChildLock::backdrop() const
{
    return lockWindow("backdrop");
}

void TestChildLock::programShowsAndAnswersPresses()
{
    // The screen shows the program's window, not the backdrop over it, and a
    // press on its smiley floods the face, under every window manager.
    QVERIFY(startProgram(Start::Locked));
    QTRY_VERIFY_WITH_TIMEOUT(backdrop() && m_probe->isViewable(backdrop()), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(smileyShows(), timeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_probe->pixel(QPoint(10, m_probe->screenSize().height() / 2)), backdropColour, timeout);
    m_input->click(m_probe->rect(m_main).topLeft() + smileyFace);
    QTRY_VERIFY_WITH_TIMEOUT(!smileyShows() && m_probe->pixel(m_probe->rect(m_main).topLeft() + smileyFace)
                                                   != backdropColour,
                             timeout);
}

void TestChildLock::backdropLiesBeneathTheProgramOnly()
{
    QVERIFY(startProgram(Start::Locked));
    QTRY_VERIFY_WITH_TIMEOUT(backdrop() != 0, timeout);
    QVERIFY(open(Target::Book));
    // The main window, the palette (a tool window) and the book.
    const QList<quint32> shown = shownProgramWindows(3);
    QCOMPARE(shown.size(), 3);
    quint32 palette = 0, book = 0;
    for (const quint32 window : shown) {
        if (m_probe->longs(window, "_NET_WM_WINDOW_TYPE").contains(m_probe->atom("_NET_WM_WINDOW_TYPE_UTILITY")))
            palette = window;
        else if (window != m_main)
            book = window;
    }
    QVERIFY(palette && book);
    // The window manager learns of the windows' places in the stack from the
    // lock just after it maps them.
    QString fault;
    const bool stacked = QTest::qWaitFor(
        [&] {
            const QList<quint32> stack = m_probe->shownTopWindows();
            const qsizetype under = stack.indexOf(m_probe->topWindowOf(backdrop()));
            fault.clear();
            if (under < 0)
                fault = QStringLiteral("the backdrop is not shown");
            else if (stack.indexOf(m_probe->topWindowOf(m_otherWindow)) > under)
                fault = QStringLiteral("another program's window lies above the backdrop");
            for (quint32 window : shown) {
                if (stack.indexOf(m_probe->topWindowOf(window)) < under)
                    fault = QStringLiteral("a window of the program lies beneath the backdrop");
            }
            // The palette, shown before the book, stays above it.
            if (stack.indexOf(m_probe->topWindowOf(palette)) < stack.indexOf(m_probe->topWindowOf(book)))
                fault = QStringLiteral("the palette lies beneath the book (palette %1, transient for %2; book %3; "
                                       "stack %4)")
                            .arg(palette, 0, 16)
                            .arg(m_probe->longs(palette, "WM_TRANSIENT_FOR").value(0), 0, 16)
                            .arg(book, 0, 16)
                            .arg(scene().text());
            return fault.isEmpty();
        },
        timeout);
    QVERIFY2(stacked, qPrintable(fault));
    // And it stays so.
    QVERIFY(settle());
    const QList<quint32> stack = m_probe->shownTopWindows();
    QVERIFY(stack.indexOf(m_probe->topWindowOf(palette)) > stack.indexOf(m_probe->topWindowOf(book)));
    // Named so by the lock, not only restacked.
    QCOMPARE(quint32(m_probe->longs(palette, "WM_TRANSIENT_FOR").value(0)), book);
    // The requests about the program's windows that the lock and the window
    // manager send to the root, where the backdrop listens, are not Qt's to
    // answer: no warning of Qt's for them reaches the terminal.
    QVERIFY2(!standardError().contains(QLatin1String("Unhandled client message")), qPrintable(standardError()));
}

void TestChildLock::windowsAreMappedAboveTheBackdrop()
{
    // The main window and the book come above the backdrop as they are
    // mapped, not beneath it to be raised after a while: the first stacking
    // the X server reported with each shown has it above the backdrop. (A
    // window manager's restacking of several windows may pass through other
    // orders later.)
    m_probe->recordStackings();
    QVERIFY(startProgram(Start::Locked));
    QVERIFY(open(Target::Book));
    const QList<quint32> shown = shownProgramWindows(3);
    QCOMPARE(shown.size(), 3);
    QVERIFY(settle());
    const QList<QList<quint32>> stackings = m_probe->stackings();
    const quint32 under = m_probe->topWindowOf(backdrop());
    QVERIFY(under);
    for (const quint32 window : shown) {
        // The palette, a tool window, is named transient by Qt itself.
        if (m_probe->longs(window, "_NET_WM_WINDOW_TYPE").contains(m_probe->atom("_NET_WM_WINDOW_TYPE_UTILITY")))
            continue;
        const quint32 frame = m_probe->topWindowOf(window);
        const auto first = std::find_if(stackings.cbegin(), stackings.cend(),
                                        [&](const QList<quint32> &stack) { return stack.contains(frame); });
        QVERIFY(first != stackings.cend());
        QVERIFY2(first->indexOf(frame) > first->indexOf(under),
                 qPrintable(QStringLiteral("window %1 was mapped beneath the backdrop").arg(window, 0, 16)));
    }
}

void TestChildLock::pressActivatesTheWindowPressed()
{
    // The window manager sees no press while the lock holds the mouse: the
    // program activates the window pressed itself. The main window taking
    // the focus from the book puts the book and its palette away.
    QVERIFY(startProgram(Start::Locked));
    QVERIFY(open(Target::Book));
    QVERIFY(settle());
    m_input->click(m_probe->rect(m_main).topLeft() + smileyFace);
    QTRY_COMPARE_WITH_TIMEOUT(m_probe->activeWindow(), m_main, timeout);
    QTRY_COMPARE_WITH_TIMEOUT(scene().programWindows, QList<quint32> {m_main}, timeout);
}

void TestChildLock::windowsKeepTheirPlaces()
{
    QList<QRect> places[2];
    for (const bool locked : {false, true}) {
        QVERIFY(startProgram(locked ? Start::Locked : Start::Unlocked));
        places[locked] << m_probe->rect(m_main);
        QVERIFY(typeLetter());
        places[locked] << m_probe->rect(m_main);
        QVERIFY(open(Target::Book));
        const QList<quint32> shown = shownProgramWindows(3);
        QCOMPARE(shown.size(), 3);
        for (quint32 window : shown)
            places[locked] << m_probe->rect(window);
        cleanup();
    }
    QCOMPARE(places[true], places[false]);
}

void TestChildLock::shortcuts_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<Target>("target");
    QTest::addColumn<QStringList>("keys");

    for (const bool locked : {true, false}) {
        for (const Shortcut &shortcut : shortcutTable()) {
            if (locked || shortcut.answeredBy.contains(m_windowManager))
                QTest::addRow("%s, %s", shortcut.name, locked ? "locked" : "unlocked")
                    << locked << shortcut.target << shortcut.keys;
        }
    }
}

void TestChildLock::shortcuts()
{
    QFETCH(bool, locked);
    QFETCH(Target, target);
    QFETCH(QStringList, keys);

    QVERIFY(startProgram(locked ? Start::Locked : Start::Unlocked));
    const quint32 window = open(target);
    QVERIFY(window);
    QVERIFY(settle());
    const Scene before = scene();
    chord(keys);
    const QString fault = sceneFault(locked, before);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (!locked)
        return;

    // The window still has the keys: letters show pictures, the space bar
    // puts the book with its palette, or the animation window, away.
    if (target == Target::Main) {
        QVERIFY(typeLetter());
    } else {
        m_input->type("space");
        QTRY_VERIFY_WITH_TIMEOUT(!m_probe->isViewable(window), timeout);
        QTRY_COMPARE_WITH_TIMEOUT(m_probe->activeWindow(), m_main, timeout);
        QTRY_COMPARE_WITH_TIMEOUT(scene().programWindows, QList<quint32> {m_main}, timeout);
    }
}

void TestChildLock::pressesOutsideTheProgram_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<Place>("place");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<XTestInput::Button>("button");
    QTest::addColumn<QStringList>("modifiers");

    const WindowManager openbox = WindowManager::Openbox;
    const struct {
        const char *name;
        Place place;
        XTestInput::Button button;
        QStringList modifiers;
        // The window managers whose own bindings answer the press.
        QList<WindowManager> answeredBy;
    } presses[] = {
        {"left button beside the windows", Place::Backdrop, XTestInput::Left, {}, {}},
        {"middle button beside the windows", Place::Backdrop, XTestInput::Middle, {}, {openbox}},
        {"right button beside the windows", Place::Backdrop, XTestInput::Right, {}, {openbox}},
        {"wheel beside the windows", Place::Backdrop, XTestInput::WheelDown, {}, {openbox}},
        // Every button of the main window's title bar, and its menu.
        {"left button along the title bar", Place::TitleBar, XTestInput::Left, {}, {}},
        {"right button along the title bar", Place::TitleBar, XTestInput::Right, {}, {}},
        // What openbox binds on frames to switch desktops, or to send the
        // window to another (windowsTakenAwayComeBack, unlocked).
        {"Alt with the wheel along the title bar", Place::TitleBar, XTestInput::WheelDown, {"Alt_L"}, {}},
        {"Alt+Shift with the wheel along the title bar", Place::TitleBar, XTestInput::WheelDown,
         {"Alt_L", "Shift_L"}, {}},
        {"the close box", Place::CloseBox, XTestInput::Left, {}, {openbox}},
        {"left button along the panels", Place::Panels, XTestInput::Left, {}, {}},
        {"right button along the panels", Place::Panels, XTestInput::Right, {}, {}},
    };
    for (const bool locked : {true, false}) {
        const char *lock = locked ? "locked" : "unlocked";
        for (const auto &press : presses) {
            if ((press.place == Place::Panels && m_desktop->panelRect().isEmpty())
                || (!locked && !press.answeredBy.contains(m_windowManager)))
                continue;
            QTest::addRow("%s, %s", press.name, lock) << locked << press.place << QPoint() << press.button
                                                      << press.modifiers;
        }
        for (const auto &[name, point] : panelButtons(m_windowManager))
            QTest::addRow("%s, %s", name, lock) << locked << Place::Point << point << XTestInput::Left << QStringList();
    }
}

void TestChildLock::pressesOutsideTheProgram()
{
    QFETCH(bool, locked);
    QFETCH(Place, place);
    QFETCH(QPoint, point);
    QFETCH(XTestInput::Button, button);
    QFETCH(QStringList, modifiers);

    QVERIFY(startProgram(locked ? Start::Locked : Start::Unlocked));
    QVERIFY(settle());
    const Scene before = scene();
    const QRect main = m_probe->rect(m_main);
    QList<QPoint> points;
    switch (place) {
    case Place::Backdrop:
        // At the left edge: no window of any program lies there, nor a panel.
        points << QPoint(10, m_probe->screenSize().height() / 2);
        for (const QRect &panel : m_desktop->panelRects())
            QVERIFY(!panel.contains(points.back()));
        break;
    case Place::TitleBar:
        for (int x = main.left() + 6; x < main.right(); x += 12)
            points << QPoint(x, titleBarY());
        break;
    case Place::CloseBox:
        points << QPoint(main.x() + main.width() - closeButtonFromRight, titleBarY());
        break;
    case Place::Panels:
        for (const QRect &panel : m_desktop->panelRects()) {
            const bool across = panel.width() >= panel.height();
            for (int along = 4; along < (across ? panel.width() : panel.height()); along += 16)
                points << (across ? QPoint(panel.left() + along, panel.center().y())
                                  : QPoint(panel.center().x(), panel.top() + along));
        }
        break;
    case Place::Point:
        points << point;
        break;
    }
    for (const QString &modifier : modifiers)
        m_input->keyDown(modifier.toLatin1().constData());
    for (const QPoint &point : points) {
        m_input->click(point, button);
        // A press that opened a menu must not take the next one.
        if (locked)
            QVERIFY(settle());
    }
    for (const QString &modifier : modifiers)
        m_input->keyUp(modifier.toLatin1().constData());
    const QString fault = sceneFault(locked, before);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (!locked)
        return;
    QVERIFY(typeLetter());
}

void TestChildLock::windowsTakenAwayComeBack_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("how");

    const WindowManager openbox = WindowManager::Openbox, mutter = WindowManager::Mutter,
                        xfwm4 = WindowManager::Xfwm4;
    // What a panel, a pager or a window menu asks of the window manager, and
    // the window managers that do it to the main window (IceWM and mutter
    // keep to its hints, which offer no minimising; IceWM shows the desktop
    // by minimising).
    const struct {
        const char *name;
        const char *how;
        QList<WindowManager> doneBy;
    } ways[] = {
        {"iconified", "iconify", {openbox, xfwm4}},
        {"shaded", "shade", {openbox, mutter, xfwm4}},
        {"another desktop shown", "desktop", PrivateDesktop::windowManagers()},
        {"the desktop shown", "show desktop", {openbox, mutter, xfwm4}},
    };
    for (const bool locked : {true, false}) {
        const char *lock = locked ? "locked" : "unlocked";
        for (const auto &way : ways) {
            if (way.doneBy.contains(m_windowManager))
                QTest::addRow("%s, %s", way.name, lock) << locked << QString::fromLatin1(way.how);
        }
        if (m_windowManager != openbox || locked)
            continue;
        // Openbox's mouse bindings on its frames, which the lock keeps from
        // openbox (pressesOutsideTheProgram).
        QTest::addRow("iconify button, %s", lock) << locked << QStringLiteral("iconify button");
        QTest::addRow("Alt with the wheel: the next desktop, %s", lock) << locked << QStringLiteral("wheel");
        QTest::addRow("Alt+Shift with the wheel: the window to the next desktop, %s", lock)
            << locked << QStringLiteral("send");
    }
}

void TestChildLock::windowsTakenAwayComeBack()
{
    QFETCH(bool, locked);
    QFETCH(QString, how);

    QVERIFY(startProgram(locked ? Start::Locked : Start::Unlocked));
    QTRY_VERIFY_WITH_TIMEOUT(smileyShows(), timeout);
    const QRect main = m_probe->rect(m_main);
    // What changes when the window goes away, and when it comes back.
    const char *property = "WM_STATE";
    quint32 owner = m_main;
    const quint32 root = m_probe->root();
    if (how == QLatin1String("shade")) {
        property = "_NET_WM_STATE";
    } else if (how == QLatin1String("desktop") || how == QLatin1String("wheel")) {
        property = "_NET_CURRENT_DESKTOP";
        owner = root;
    } else if (how == QLatin1String("show desktop")) {
        property = "_NET_SHOWING_DESKTOP";
        owner = root;
    } else if (how == QLatin1String("send")) {
        property = "_NET_WM_DESKTOP";
    }
    m_probe->watchProperty(owner, property);

    if (how == QLatin1String("iconify")) {
        m_probe->iconify(m_main);
    } else if (how == QLatin1String("shade")) {
        m_probe->addState(m_main, "_NET_WM_STATE_SHADED");
    } else if (how == QLatin1String("desktop")) {
        m_probe->switchToDesktop(1);
    } else if (how == QLatin1String("show desktop")) {
        m_probe->showDesktop();
    } else if (how == QLatin1String("iconify button")) {
        m_input->click(QPoint(main.x() + main.width() - iconifyButtonFromRight, titleBarY()));
    } else {
        const QStringList modifiers = how == QLatin1String("send") ? QStringList {"Alt_L", "Shift_L"}
                                                                    : QStringList {"Alt_L"};
        for (const QString &modifier : modifiers)
            m_input->keyDown(modifier.toLatin1().constData());
        m_input->click(QPoint(main.center().x(), titleBarY()), XTestInput::WheelDown);
        // The modifiers go up once the window manager has acted on the wheel, as
        // a hand lets go: openbox waits for their release after a desktop action.
        QVERIFY(m_probe->syncWithWindowManager());
        for (const QString &modifier : modifiers)
            m_input->keyUp(modifier.toLatin1().constData());
    }

    if (!locked) {
        // The window manager takes the smiley away, and it stays away.
        QTRY_VERIFY_WITH_TIMEOUT(!smileyShows(), timeout);
        QVERIFY(settle());
        QVERIFY(!smileyShows());
        return;
    }
    // Away, then back, shown and with the focus.
    QTRY_VERIFY_WITH_TIMEOUT(m_probe->changesOf(owner, property) >= 2, timeout);
    QTRY_VERIFY_WITH_TIMEOUT(smileyShows() && m_probe->activeWindow() == m_main, timeout);
    QCOMPARE(m_probe->rect(m_main), main);
    QVERIFY(typeLetter());
}

void TestChildLock::exitWord_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("ends");

    const QStringList word = QString(QStringLiteral("purzelbunt")).split(QString(), Qt::SkipEmptyParts);
    QStringList capital = word;
    capital[0] = QStringLiteral("P");
    QStringList broken = word;
    broken.insert(5, QStringLiteral("a"));
    QTest::newRow("the word") << word << true;
    QTest::newRow("the word with a capital") << capital << true;
    QTest::newRow("after other keys") << (QStringList {"b", "space", "p", "u"} + word) << true;
    QTest::newRow("a letter in between") << broken << false;
    QTest::newRow("all but its last letter") << word.mid(0, word.size() - 1) << false;
}

void TestChildLock::exitWord()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, ends);

    QVERIFY(startProgram(Start::Locked));
    for (const QString &key : keys)
        QVERIFY(m_input->type(key.toLatin1().constData()));
    if (ends) {
        QVERIFY(m_program.waitForFinished(timeout));
        QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program.exitCode(), 0);
        return;
    }
    QVERIFY(settle());
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(m_probe->findsKeyboardHeld());
}

void TestChildLock::windowBeneathTheBackdropComesBack()
{
    if (m_windowManager != WindowManager::Openbox)
        QSKIP(lockOwnLogic);
    // A window manager that stacks the program's window beneath the backdrop
    // (here: told that it is transient for nothing and belongs beneath all):
    // the lock brings it back above, and stays on.
    QVERIFY(startProgram(Start::Locked));
    QTRY_VERIFY_WITH_TIMEOUT(backdrop() != 0, timeout);
    m_probe->watchProperty(m_main, "_NET_WM_STATE");
    m_probe->deleteProperty(m_main, "WM_TRANSIENT_FOR");
    m_probe->addState(m_main, "_NET_WM_STATE_BELOW");
    QTRY_VERIFY_WITH_TIMEOUT(m_probe->changesOf(m_main, "_NET_WM_STATE") >= 1, timeout);
    // Above the backdrop while the backdrop shows: a lock that gave up would
    // have put the backdrop away instead.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QList<quint32> stack = m_probe->shownTopWindows();
            const qsizetype under = stack.indexOf(m_probe->topWindowOf(backdrop()));
            return under >= 0 && stack.indexOf(m_probe->topWindowOf(m_main)) > under;
        }(),
        timeout);
    QTRY_VERIFY_WITH_TIMEOUT(smileyShows(), timeout);
    QVERIFY(m_probe->findsKeyboardHeld() && m_probe->findsPointerHeld());
    QVERIFY(!standardError().contains(QStringLiteral("cannot be locked")));
}

void TestChildLock::killedProgramFreesKeyboardAndMouse()
{
    if (m_windowManager != WindowManager::Openbox)
        QSKIP(lockOwnLogic);
    QVERIFY(startProgram(Start::Locked));
    m_program.kill();
    QVERIFY(m_program.waitForFinished(timeout));
    // The server notices the closed connection in its own time.
    QTRY_VERIFY_WITH_TIMEOUT(m_probe->grabKeyboard(), timeout);
    m_probe->ungrabKeyboard();
    QVERIFY(m_probe->grabPointer());
    m_probe->ungrabPointer();
}

void TestChildLock::refusedGrabLeavesTheProgramUnlocked_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QString>("reason");

    QTest::newRow("the keyboard held") << true << QStringLiteral("another program holds the keyboard");
    QTest::newRow("the mouse held") << false << QStringLiteral("another program holds the mouse");
}

void TestChildLock::refusedGrabLeavesTheProgramUnlocked()
{
    if (m_windowManager != WindowManager::Openbox)
        QSKIP(lockOwnLogic);
    QFETCH(bool, keyboard);
    QFETCH(QString, reason);

    // Another client holds the device all the time the program tries.
    QVERIFY(keyboard ? m_probe->grabKeyboard() : m_probe->grabPointer());
    QVERIFY(startProgram(Start::LockedWithoutGrab));
    const QString refusal =
        QStringLiteral("purzelbunt: the program cannot be locked (%1); running unlocked\n").arg(reason);
    QTRY_VERIFY_WITH_TIMEOUT(standardError().contains(refusal), timeout);
    m_probe->ungrabKeyboard();
    m_probe->ungrabPointer();

    // Unlocked, as without --lock: no backdrop, and Alt+F4 ends the program.
    QVERIFY(settle());
    QTRY_VERIFY_WITH_TIMEOUT(!backdrop() || !m_probe->isViewable(backdrop()), timeout);
    QVERIFY(!m_probe->findsKeyboardHeld());
    chord({"Alt_L", "F4"});
    QVERIFY(m_program.waitForFinished(timeout));
    QCOMPARE(standardError().count(refusal), 1);
}

void TestChildLock::waylandDesktopGetsNoBackdrop()
{
    if (m_windowManager != WindowManager::Openbox)
        QSKIP(lockOwnLogic);
    // A Wayland session whose compositor cannot be reached: the program goes
    // on through X11.
    QVERIFY(startProgram(Start::LockedWithoutGrab, {QStringLiteral("WAYLAND_DISPLAY=wayland-purzelbunt-test"),
                                                    QStringLiteral("XDG_SESSION_TYPE=wayland")}));
    QVERIFY(standardError().contains(QStringLiteral("on a Wayland desktop")));
    QTRY_VERIFY_WITH_TIMEOUT(m_probe->findsKeyboardHeld(), timeout);
    // Nothing a Wayland desktop could show above the program, and the title
    // bars' buttons answer as without the lock.
    QVERIFY(settle());
    QVERIFY(!backdrop() || !m_probe->isViewable(backdrop()));
    QVERIFY(!m_probe->findsPointerHeld());
    QTRY_VERIFY_WITH_TIMEOUT(smileyShows(), timeout);
}

QTEST_GUILESS_MAIN(TestChildLock)
#include "tst_childlock.moc"
