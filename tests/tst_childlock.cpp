#include "desktopprobe.h"
#include "privatedesktop.h"
#include "xtestinput.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The child lock of the real program, started as a child process on an X
// server of the test's own with openbox bound as below, driven through XTEST.
// Each shortcut and press is tried without the lock too, where the window
// manager must act on it: so a row cannot pass because the binding is missing.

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
    "  <desktops><number>4</number></desktops>\n"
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

// Keys whose pictures are written to the program's folder, each of its own
// size: the main window takes the size of the picture it shows.
struct Letter {
    const char *keysym;
    QSize size;
};
const Letter letters[] = {{"a", {240, 160}}, {"b", {260, 180}}, {"c", {280, 200}}};

enum class Target { Main, Book, Animation };

QByteArray jpeg(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(size.width() % 256, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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
    void backdropLiesBetweenProgramAndOthers();
    void windowsKeepTheirPlaces();
    void shortcuts_data();
    void shortcuts();
    void pressesBesideTheWindows_data();
    void pressesBesideTheWindows();
    void closeBoxEndsTheProgram();
    void windowsTakenAwayComeBack_data();
    void windowsTakenAwayComeBack();
    void killedProgramFreesTheKeyboard();
    void refusedGrabLeavesTheProgramUnlocked();
    void waylandDesktopIsNamed();

private:
    enum class Start { Unlocked, Locked, LockedWithoutGrab };
    // Starts the program, with --lock unless Unlocked, and waits until its main
    // window is shown and active and, when Locked, the keyboard is held.
    // `extraVariable`: NAME=value for its environment.
    bool startProgram(Start start, const QString &extraVariable = {});
    QString standardError() const;
    Scene scene() const;
    // Waits until the window manager and the program have handled all that
    // was sent to them before.
    bool settle();
    // Whether the main window's frame lies in the middle of the screen.
    bool mainWindowCentred() const;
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
    quint32 backdrop() const;
    quint32 newestProgramWindow() const;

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

    m_desktop = std::make_unique<PrivateDesktop>(openboxRc, openboxMenu);
    QString why;
    QVERIFY2(m_desktop->start(why), qPrintable(why));
    m_probe = std::make_unique<DesktopProbe>(m_desktop->displayName());
    m_input = std::make_unique<XTestInput>(m_desktop->displayName().toLocal8Bit().constData());
    QVERIFY(m_probe->isValid());
    QVERIFY(m_input->isValid());

    // Another program's window, in a corner where none of the program's lies.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_desktop->displayName());
    m_otherClient.setProcessEnvironment(environment);
    m_otherClient.setStandardErrorFile(QProcess::nullDevice());
    m_otherClient.start(QStringLiteral("xmessage"),
                        {QStringLiteral("-geometry"), QStringLiteral("-0-0"), QStringLiteral("another program")});
    QVERIFY(m_otherClient.waitForStarted());
    // It is the only client yet (xmessage names no process id on its window).
    QTRY_COMPARE_WITH_TIMEOUT(m_probe->clients().size(), 1, timeout);
    m_otherWindow = m_probe->clients().front();
}

void TestChildLock::cleanup()
{
    m_program.kill();
    m_program.waitForFinished(timeout);
    // A window manager's menu or window cycle left open holds the keyboard.
    m_input->keyDown("Escape");
    m_input->keyUp("Escape");
    m_probe->leaveShowingDesktop();
    m_probe->switchToDesktop(0);
    QVERIFY(m_probe->syncWithWindowManager());
    QTRY_VERIFY_WITH_TIMEOUT(!m_probe->findsKeyboardHeld(), timeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_probe->currentDesktop(), 0, timeout);
}

void TestChildLock::cleanupTestCase()
{
    m_otherClient.kill();
    m_otherClient.waitForFinished(timeout);
}

bool TestChildLock::startProgram(Start start, const QString &extraVariable)
{
    m_nextLetter = 0;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_desktop->displayName());
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The web engine refuses to start as root with its sandbox on.
    if (::geteuid() == 0)
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    if (!extraVariable.isEmpty())
        environment.insert(extraVariable.section(u'=', 0, 0), extraVariable.section(u'=', 1));
    m_program.setProcessEnvironment(environment);
    m_program.setStandardOutputFile(QProcess::nullDevice());
    m_program.setStandardErrorFile(m_folder.filePath(QStringLiteral("stderr-%1.txt").arg(++m_runs)));
    m_program.setWorkingDirectory(m_folder.path());
    m_program.start(m_folder.filePath(QStringLiteral("purzelbunt")),
                    start == Start::Unlocked ? QStringList {} : QStringList {QStringLiteral("--lock")});
    if (!m_program.waitForStarted(timeout))
        return false;
    const qint64 pid = m_program.processId();
    const bool shown = QTest::qWaitFor(
        [&] {
            const QList<quint32> windows = m_probe->clientsOf(pid);
            return !windows.isEmpty() && m_probe->isViewable(windows.front())
                   && m_probe->activeWindow() == windows.front();
        },
        timeout);
    if (!shown)
        return false;
    m_main = m_probe->clientsOf(pid).front();
    if (start == Start::Locked && !QTest::qWaitFor([&] { return m_probe->findsKeyboardHeld(); }, timeout))
        return false;
    // The main window centres itself again once it knows its frame, which may
    // be after it got the focus.
    return QTest::qWaitFor([&] { return mainWindowCentred(); }, timeout) && settle();
}

bool TestChildLock::mainWindowCentred() const
{
    const QRect outer = m_probe->rect(m_main).marginsAdded(m_probe->frameExtents(m_main));
    const QSize screen = m_probe->screenSize();
    return outer.topLeft() == QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

QString TestChildLock::standardError() const
{
    QFile file(m_folder.filePath(QStringLiteral("stderr-%1.txt").arg(m_runs)));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

Scene TestChildLock::scene() const
{
    Scene scene;
    scene.running = m_program.state() == QProcess::Running;
    for (quint32 window : m_probe->clientsOf(m_program.processId())) {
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

quint32 TestChildLock::newestProgramWindow() const
{
    const QList<quint32> windows = m_probe->clientsOf(m_program.processId());
    return windows.isEmpty() ? 0 : windows.back();
}

quint32 TestChildLock::open(Target target)
{
    if (target == Target::Main)
        return m_main;
    if (target == Target::Book)
        m_input->type("numbersign");
    else
        m_input->click(m_probe->rect(m_main).topLeft() + animationButton);
    // The book comes after its palette, which takes no focus.
    quint32 window = 0;
    const bool opened = QTest::qWaitFor(
        [&] {
            window = newestProgramWindow();
            return window != m_main && m_probe->isViewable(window) && m_probe->activeWindow() == window;
        },
        timeout);
    return opened ? window : 0;
}

quint32 TestChildLock::backdrop() const
{
    const QRect screen(QPoint(0, 0), m_probe->screenSize());
    for (quint32 window : m_probe->shownTopWindows()) {
        if (m_probe->pidOf(window) == m_program.processId() && m_probe->rect(window) == screen)
            return window;
    }
    return 0;
}

void TestChildLock::backdropLiesBetweenProgramAndOthers()
{
    QVERIFY(startProgram(Start::Locked));
    QTRY_VERIFY_WITH_TIMEOUT(backdrop() != 0, timeout);
    const quint32 book = open(Target::Book);
    QVERIFY(book);
    QVERIFY(settle());
    const QList<quint32> stack = m_probe->shownTopWindows();
    const qsizetype other = stack.indexOf(m_probe->topWindowOf(m_otherWindow));
    const qsizetype under = stack.indexOf(backdrop());
    QVERIFY(other >= 0);
    QVERIFY2(other < under, "another program's window lies above the backdrop");
    for (quint32 window : m_probe->clientsOf(m_program.processId())) {
        if (m_probe->isViewable(window))
            QVERIFY2(stack.indexOf(m_probe->topWindowOf(window)) > under, "a window of the program lies beneath it");
    }
}

void TestChildLock::windowsKeepTheirPlaces()
{
    QList<QRect> places[2];
    for (const bool locked : {false, true}) {
        QVERIFY(startProgram(locked ? Start::Locked : Start::Unlocked));
        places[locked] << m_probe->rect(m_main);
        QVERIFY(typeLetter());
        places[locked] << m_probe->rect(m_main);
        const quint32 book = open(Target::Book);
        QVERIFY(book);
        for (quint32 window : m_probe->clientsOf(m_program.processId()))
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

    const struct {
        const char *name;
        Target target;
        QStringList keys;
    } shortcuts[] = {
        {"Alt+F4 on the main window", Target::Main, {"Alt_L", "F4"}},
        {"Alt+F4 on the colouring book", Target::Book, {"Alt_L", "F4"}},
        {"Alt+F4 on the animation window", Target::Animation, {"Alt_L", "F4"}},
        {"Alt+Tab", Target::Main, {"Alt_L", "Tab"}},
        {"Alt+Space", Target::Main, {"Alt_L", "space"}},
        {"Alt+Escape", Target::Main, {"Alt_L", "Escape"}},
        {"Super", Target::Main, {"Super_L"}},
        {"Ctrl+Escape", Target::Main, {"Control_L", "Escape"}},
        {"Ctrl+Alt+Right", Target::Main, {"Control_L", "Alt_L", "Right"}},
        {"Ctrl+Alt+D", Target::Main, {"Control_L", "Alt_L", "d"}},
    };
    for (const bool locked : {true, false}) {
        for (const auto &shortcut : shortcuts) {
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

void TestChildLock::pressesBesideTheWindows_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("button");

    QTest::newRow("left button, locked") << true << int(XTestInput::Left);
    for (const bool locked : {true, false}) {
        const char *lock = locked ? "locked" : "unlocked";
        QTest::addRow("middle button, %s", lock) << locked << int(XTestInput::Middle);
        QTest::addRow("right button, %s", lock) << locked << int(XTestInput::Right);
        QTest::addRow("wheel, %s", lock) << locked << int(XTestInput::WheelDown);
    }
}

void TestChildLock::pressesBesideTheWindows()
{
    QFETCH(bool, locked);
    QFETCH(int, button);

    QVERIFY(startProgram(locked ? Start::Locked : Start::Unlocked));
    QVERIFY(settle());
    const Scene before = scene();
    // The bottom left corner: no window of any program lies there.
    m_input->click(QPoint(10, m_probe->screenSize().height() - 10), XTestInput::Button(button));
    const QString fault = sceneFault(locked, before);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (!locked)
        return;
    QVERIFY(typeLetter());
}

void TestChildLock::closeBoxEndsTheProgram()
{
    QVERIFY(startProgram(Start::Locked));
    const QRect main = m_probe->rect(m_main);
    const int titleY = main.y() - m_probe->frameExtents(m_main).top() / 2;
    m_input->click(QPoint(main.x() + main.width() - closeButtonFromRight, titleY));
    QVERIFY(m_program.waitForFinished(timeout));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

void TestChildLock::windowsTakenAwayComeBack_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("how");

    for (const bool locked : {true, false}) {
        const char *lock = locked ? "locked" : "unlocked";
        QTest::addRow("iconify button, %s", lock) << locked << QStringLiteral("iconify");
        QTest::addRow("Alt with the wheel: the next desktop, %s", lock) << locked << QStringLiteral("desktop");
        QTest::addRow("Alt+Shift with the wheel: the window to the next desktop, %s", lock)
            << locked << QStringLiteral("send");
    }
}

void TestChildLock::windowsTakenAwayComeBack()
{
    QFETCH(bool, locked);
    QFETCH(QString, how);

    QVERIFY(startProgram(locked ? Start::Locked : Start::Unlocked));
    m_probe->watchProperty(m_main, "WM_STATE");
    const QRect main = m_probe->rect(m_main);
    const int titleY = main.y() - m_probe->frameExtents(m_main).top() / 2;
    if (how == QLatin1String("iconify")) {
        m_input->click(QPoint(main.x() + main.width() - iconifyButtonFromRight, titleY));
    } else {
        const QStringList modifiers = how == QLatin1String("send") ? QStringList {"Alt_L", "Shift_L"}
                                                                    : QStringList {"Alt_L"};
        for (const QString &modifier : modifiers)
            m_input->keyDown(modifier.toLatin1().constData());
        m_input->click(QPoint(main.center().x(), titleY), XTestInput::WheelDown);
        // The modifiers go up once the window manager has acted on the wheel, as
        // a hand lets go: openbox waits for their release after a desktop action.
        QVERIFY(m_probe->syncWithWindowManager());
        for (const QString &modifier : modifiers)
            m_input->keyUp(modifier.toLatin1().constData());
    }

    if (!locked) {
        // The window manager takes the main window away, and it stays away.
        QTRY_VERIFY_WITH_TIMEOUT(!m_probe->isViewable(m_main), timeout);
        QVERIFY(settle());
        QVERIFY(!m_probe->isViewable(m_main));
        return;
    }
    // Iconic, then normal again.
    QTRY_VERIFY_WITH_TIMEOUT(m_probe->changesOf(m_main, "WM_STATE") >= 2, timeout);
    QTRY_VERIFY_WITH_TIMEOUT(m_probe->isViewable(m_main) && m_probe->activeWindow() == m_main, timeout);
    QCOMPARE(m_probe->rect(m_main), main);
    QVERIFY(typeLetter());
}

void TestChildLock::killedProgramFreesTheKeyboard()
{
    QVERIFY(startProgram(Start::Locked));
    QVERIFY(m_probe->findsKeyboardHeld());
    m_program.kill();
    QVERIFY(m_program.waitForFinished(timeout));
    // The server notices the closed connection in its own time.
    QTRY_VERIFY_WITH_TIMEOUT(m_probe->grabKeyboard(), timeout);
    m_probe->ungrabKeyboard();
}

void TestChildLock::refusedGrabLeavesTheProgramUnlocked()
{
    // Another client holds the keyboard all the time the program tries.
    QVERIFY(m_probe->grabKeyboard());
    QVERIFY(startProgram(Start::LockedWithoutGrab));
    const QString refusal = QStringLiteral(
        "purzelbunt: the keyboard cannot be locked (another program holds the keyboard); running unlocked\n");
    QTRY_VERIFY_WITH_TIMEOUT(standardError().contains(refusal), timeout);
    m_probe->ungrabKeyboard();

    // Unlocked, as without --lock: no backdrop, and Alt+F4 ends the program.
    QVERIFY(settle());
    QCOMPARE(backdrop(), quint32(0));
    chord({"Alt_L", "F4"});
    QVERIFY(m_program.waitForFinished(timeout));
    QCOMPARE(standardError().count(refusal), 1);
}

void TestChildLock::waylandDesktopIsNamed()
{
    QVERIFY(startProgram(Start::Locked, QStringLiteral("WAYLAND_DISPLAY=wayland-purzelbunt-test")));
    QVERIFY(standardError().contains(QStringLiteral("on a Wayland desktop")));
    QVERIFY(m_probe->findsKeyboardHeld());
}

QTEST_GUILESS_MAIN(TestChildLock)
#include "tst_childlock.moc"
