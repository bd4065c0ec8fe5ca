// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "privatedesktop.h"

#include "desktopprobe.h"
#include "xlibconnection.h"
#include "xtestinput.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr int timeoutMs = 30000;
// How long a step waits between two looks at the server.
constexpr int pollMs = 50;
// How long a step waits for an answer to what it sent before it sends that
// again: a window manager drops some while it starts, KWin's shortcuts their
// first key.
constexpr int askAgainMs = 500;

using WindowManager = PrivateDesktop::WindowManager;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Presses the keys of `keysyms` in turn and releases them in the reverse
// order, as a user plays a chord, through XTEST.
void playChord(XTestInput &input, const QList<const char *> &keysyms)
{
    for (const char *keysym : keysyms)
        input.keyDown(keysym);
    for (auto keysym = keysyms.crbegin(); keysym != keysyms.crend(); ++keysym)
        input.keyUp(*keysym);
}

bool isPanel(const XlibConnection &connection, XlibConnection::WindowId window)
{
    if (connection.longs(window, "_NET_WM_WINDOW_TYPE").contains(connection.atom("_NET_WM_WINDOW_TYPE_DOCK")))
        return true;
    // IceWM's taskbar is a window of its own, without a type. WM_CLASS holds
    // its name and its class, each ended by a zero.
    const QList<QByteArray> names = connection.text(window, "WM_CLASS").value_or(QByteArray()).split('\0');
    return names.size() >= 2 && names[0] == "icewm" && names[1] == "TaskBar";
}

// The shown panels among the windows below `window`, `depth` levels down: a
// window manager's frame, or IceWM's frame around its taskbar, holds a
// panel's window one or two levels below the root.
void collectPanels(const XlibConnection &connection, XlibConnection::WindowId window, int depth, QList<QRect> &rects)
{
    for (const XlibConnection::WindowId child : connection.children(window)) {
        if (!connection.isViewable(child))
            continue;
        if (isPanel(connection, child))
            rects.append(connection.rect(child));
        else if (depth > 1)
            collectPanels(connection, child, depth - 1, rects);
    }
}

QList<QRect> panelsOn(const XlibConnection &connection)
{
    QList<QRect> rects;
    if (!connection.isValid())
        return rects;
    collectPanels(connection, connection.root(), 3, rects);
    // An autohiding panel hides off the screen.
    const QRect screen = connection.screen();
    rects.removeIf([&screen](const QRect &rect) { return !rect.intersects(screen); });
    std::stable_sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) {
        return qint64(a.width()) * a.height() > qint64(b.width()) * b.height();
    });
    return rects;
}

// How many panels the window manager shows at its start: xfce4-panel's
// default configuration has a bar along the top and a launcher dock at the
// bottom; IceWM has its taskbar.
int panelCount(WindowManager windowManager)
{
    switch (windowManager) {
    case WindowManager::Xfwm4:
        return 2;
    case WindowManager::IceWM:
        return 1;
    default:
        return 0;
    }
}

// A default key binding that shows another desktop, and one that shows the
// first again; both are the same however often they are played.
struct DesktopKey {
    QList<const char *> keysyms;
    long desktop;
};

QList<DesktopKey> desktopKeys(WindowManager windowManager)
{
    switch (windowManager) {
    case WindowManager::Openbox:
        return {{{"Super_L", "F2"}, 1}, {{"Super_L", "F1"}, 0}};
    case WindowManager::Mutter:
        return {{{"Super_L", "End"}, 3}, {{"Super_L", "Home"}, 0}};
    case WindowManager::Xfwm4:
    case WindowManager::KWin:
        return {{{"Control_L", "F2"}, 1}, {{"Control_L", "F1"}, 0}};
    case WindowManager::IceWM:
        return {{{"Control_L", "Alt_L", "2"}, 1}, {{"Control_L", "Alt_L", "1"}, 0}};
    }
    return {};
}

// Whether a process of process group `group` still runs: one that has ended
// but is not yet collected by its parent (often init, which may take its
// time) counts as gone.
bool groupRuns(pid_t group)
{
    DIR *processes = opendir("/proc");
    if (!processes)
        return ::kill(-group, 0) == 0;
    bool runs = false;
    while (const dirent *entry = readdir(processes)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        // "pid (name) state ppid group ...", where the name may hold anything.
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(QLatin1String(entry->d_name)));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[0] != "Z" && fields[0] != "X" && fields[2].toLongLong() == group) {
            runs = true;
            break;
        }
    }
    closedir(processes);
    return runs;
}

} // namespace

QList<PrivateDesktop::WindowManager> PrivateDesktop::windowManagers()
{
    return {WindowManager::Openbox, WindowManager::Mutter, WindowManager::Xfwm4, WindowManager::IceWM,
            WindowManager::KWin};
}

QString PrivateDesktop::name(WindowManager windowManager)
{
    switch (windowManager) {
    case WindowManager::Openbox:
        return QStringLiteral("openbox");
    case WindowManager::Mutter:
        return QStringLiteral("mutter");
    case WindowManager::Xfwm4:
        return QStringLiteral("xfwm4");
    case WindowManager::IceWM:
        return QStringLiteral("icewm");
    case WindowManager::KWin:
        return QStringLiteral("kwin");
    }
    return QString();
}

PrivateDesktop::WindowManager PrivateDesktop::ofThisRun()
{
    const QString wanted = qEnvironmentVariable("PURZELBUNT_TEST_WINDOW_MANAGER", QStringLiteral("openbox"));
    for (const WindowManager manager : windowManagers()) {
        if (name(manager) == wanted)
            return manager;
    }
    qFatal("PURZELBUNT_TEST_WINDOW_MANAGER: no window manager named %s", qPrintable(wanted));
}

PrivateDesktop::PrivateDesktop(WindowManager windowManager) : m_windowManager(windowManager) {}

PrivateDesktop::PrivateDesktop(const QByteArray &rc, const QByteArray &menu)
    : m_windowManager(WindowManager::Openbox), m_rc(rc), m_menu(menu)
{
}

PrivateDesktop::~PrivateDesktop()
{
    // Clients first: they end cleanly while their server is still there.
    stop(m_panel);
    stop(m_windowManagerProcess);
    stop(m_bus);
    stop(m_server);
}

bool PrivateDesktop::start(QString &why)
{
    if (!m_folder.isValid()) {
        why = QStringLiteral("cannot make the desktop's folder");
        return false;
    }

    // Xvfb picks a free display number and writes it to standard output. It
    // must not reset when its last client goes: a check below may come and go
    // before the window manager connects.
    if (!startChild(m_server, QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x1024x24")})) {
        why = QStringLiteral("Xvfb did not start: %1").arg(m_server.process.errorString());
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_server.process.canReadLine() && m_server.process.state() != QProcess::NotRunning
           && !deadline.hasExpired())
        m_server.process.waitForReadyRead(100);
    const QByteArray number = m_server.process.readLine().trimmed();
    if (number.isEmpty()) {
        why = QStringLiteral("Xvfb did not start: %1")
                  .arg(QString::fromLocal8Bit(m_server.process.readAllStandardError()));
        return false;
    }
    m_displayName = QStringLiteral(":") + QString::fromLatin1(number);

    if (!writeConfiguration(why))
        return false;

    // A session bus of the desktop's own: mutter, KWin (kglobalaccel) and
    // Xfce (xfconfd) talk on it, and what it starts gets the desktop's
    // environment. It prints its address once it listens.
    m_bus.process.setStandardErrorFile(m_folder.filePath(QStringLiteral("bus.txt")));
    if (!startChild(m_bus, QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                     QStringLiteral("--address=") + m_environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
                     QStringLiteral("--print-address=1")})) {
        why = childFailure(m_bus, QStringLiteral("dbus-daemon"), QStringLiteral("bus.txt"));
        return false;
    }
    while (!m_bus.process.canReadLine()) {
        if (m_bus.process.state() == QProcess::NotRunning || deadline.hasExpired()) {
            why = childFailure(m_bus, QStringLiteral("dbus-daemon"), QStringLiteral("bus.txt"));
            return false;
        }
        m_bus.process.waitForReadyRead(pollMs);
    }

    QString program;
    QStringList arguments;
    switch (m_windowManager) {
    case WindowManager::Openbox:
        program = QStringLiteral("openbox");
        arguments = {QStringLiteral("--sm-disable")};
        if (!m_rc.isEmpty())
            arguments << QStringLiteral("--config-file") << m_folder.filePath(QStringLiteral("rc.xml"));
        break;
    case WindowManager::Mutter:
        program = QStringLiteral("mutter");
        arguments = {QStringLiteral("--x11"), QStringLiteral("--sm-disable")};
        break;
    case WindowManager::Xfwm4:
        program = QStringLiteral("xfwm4");
        arguments = {QStringLiteral("--compositor=on"), QStringLiteral("--sm-client-disable")};
        break;
    case WindowManager::IceWM:
        program = QStringLiteral("icewm");
        break;
    case WindowManager::KWin:
        program = QStringLiteral("kwin_x11");
        break;
    }
    if (!startChild(m_windowManagerProcess, program, arguments, QStringLiteral("windowmanager.txt"))
        || !waitForWindowManager(why))
        return false;

    // The panel waits for a window manager if it comes first.
    if (m_windowManager == WindowManager::Xfwm4
        && !startChild(m_panel, QStringLiteral("xfce4-panel"), {QStringLiteral("--sm-client-disable")},
                       QStringLiteral("panel.txt"))) {
        why = childFailure(m_panel, QStringLiteral("xfce4-panel"), QStringLiteral("panel.txt"));
        return false;
    }
    return waitForPanels(why) && waitForKeyBindings(why);
}

bool PrivateDesktop::writeConfiguration(QString &why)
{
    const QString config = m_folder.filePath(QStringLiteral("config"));
    const QString runtime = m_folder.filePath(QStringLiteral("runtime"));
    m_environment = QProcessEnvironment::systemEnvironment();
    // What would tie the desktop to the machine's session.
    for (const char *name : {"SESSION_MANAGER", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_SESSION_TYPE",
                             "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "ICEWM_PRIVCFG"})
        m_environment.remove(QString::fromLatin1(name));
    m_environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    // A home and XDG folders of the desktop's own: none of the machine's user
    // configuration is read or written.
    const QList<QPair<QString, QString>> folders = {
        {QStringLiteral("HOME"), m_folder.filePath(QStringLiteral("home"))},
        {QStringLiteral("XDG_CONFIG_HOME"), config},
        {QStringLiteral("XDG_CACHE_HOME"), m_folder.filePath(QStringLiteral("cache"))},
        {QStringLiteral("XDG_DATA_HOME"), m_folder.filePath(QStringLiteral("data"))},
        {QStringLiteral("XDG_STATE_HOME"), m_folder.filePath(QStringLiteral("state"))},
        {QStringLiteral("XDG_RUNTIME_DIR"), runtime}};
    for (const auto &[variable, folder] : folders) {
        if (!QDir().mkpath(folder)) {
            why = QStringLiteral("cannot make %1").arg(folder);
            return false;
        }
        m_environment.insert(variable, folder);
    }
    // As XDG_RUNTIME_DIR must be: its owner's alone.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                         QStringLiteral("unix:path=") + m_folder.filePath(QStringLiteral("bus")));
    // GTK's accessibility would start a bus and a registry of its own.
    m_environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    // Mutter's and GTK's settings stay in their process: defaults, no dconf
    // service and no settings file.
    m_environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    // KWin is a Qt program, and the test may run on another Qt platform.
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // KWin ends when it crashes instead of starting anew out of sight.
    m_environment.insert(QStringLiteral("KDE_DEBUG"), QStringLiteral("1"));
    // xfce4-panel takes its default configuration without asking.
    m_environment.insert(QStringLiteral("XFCE_PANEL_MIGRATE_DEFAULT"), QStringLiteral("1"));

    bool written = true;
    switch (m_windowManager) {
    case WindowManager::Openbox:
        if (!m_rc.isEmpty()) {
            const QString menuPath = m_folder.filePath(QStringLiteral("menu.xml"));
            written = writeFile(menuPath, m_menu)
                      && writeFile(m_folder.filePath(QStringLiteral("rc.xml")),
                                   QByteArray(m_rc).replace("MENU_FILE", menuPath.toUtf8()));
        }
        break;
    case WindowManager::KWin:
        // KWin alone has but one desktop by default.
        written = writeFile(config + QStringLiteral("/kwinrc"), "[Desktops]\nNumber=4\nRows=1\n");
        break;
    default:
        break;
    }
    if (!written)
        why = QStringLiteral("cannot write %1's configuration").arg(name(m_windowManager));
    return written;
}

bool PrivateDesktop::start(std::unique_ptr<DesktopProbe> &probe, std::unique_ptr<XTestInput> &input, QString &why)
{
    if (!start(why))
        return false;
    probe = std::make_unique<DesktopProbe>(m_displayName);
    input = std::make_unique<XTestInput>(m_displayName.toLocal8Bit().constData());
    if (!probe->isValid() || !input->isValid()) {
        why = QStringLiteral("cannot connect to the desktop's display %1").arg(m_displayName);
        return false;
    }
    return true;
}

bool PrivateDesktop::startChild(Child &child, const QString &program, const QStringList &arguments,
                                const QString &output)
{
    if (!m_environment.isEmpty())
        child.process.setProcessEnvironment(m_environment);
    // Its messages go to a file: a pipe nobody reads would fill and stop it.
    if (!output.isEmpty()) {
        child.process.setProcessChannelMode(QProcess::MergedChannels);
        child.process.setStandardOutputFile(m_folder.filePath(output));
    }
    // If the test ends without its destructor (a crash, a time-out's
    // signal), the desktop ends with it.
    const pid_t test = ::getpid();
    child.process.setChildProcessModifier([test] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != test)
            ::raise(SIGTERM);
    });
    child.process.start(program, arguments);
    if (!child.process.waitForStarted(timeoutMs))
        return false;
    child.group = child.process.processId();
    return true;
}

QString PrivateDesktop::childFailure(const Child &child, const QString &what, const QString &output) const
{
    return QStringLiteral("%1 did not start on %2 (%3, exit %4): %5")
        .arg(what, m_displayName, child.process.errorString())
        .arg(child.process.exitCode())
        .arg(QString::fromLocal8Bit(readFile(m_folder.filePath(output))));
}

bool PrivateDesktop::waitForWindowManager(QString &why)
{
    const QDeadlineTimer deadline(timeoutMs);
    const XlibConnection connection(m_displayName);
    while (!connection.isValid() || !connection.hasWindowManager()) {
        if (m_windowManagerProcess.process.state() == QProcess::NotRunning || deadline.hasExpired()) {
            why = childFailure(m_windowManagerProcess, name(m_windowManager), QStringLiteral("windowmanager.txt"));
            return false;
        }
        m_windowManagerProcess.process.waitForFinished(pollMs);
    }
    return true;
}

bool PrivateDesktop::waitForPanels(QString &why)
{
    const bool ownProcess = m_windowManager == WindowManager::Xfwm4;
    Child &owner = ownProcess ? m_panel : m_windowManagerProcess;
    const QDeadlineTimer deadline(timeoutMs);
    const XlibConnection connection(m_displayName);
    while (panelsOn(connection).size() < panelCount(m_windowManager)) {
        if (owner.process.state() == QProcess::NotRunning || deadline.hasExpired()) {
            why = QStringLiteral("%1 showed %2 of its %3 panels: %4")
                      .arg(name(m_windowManager))
                      .arg(panelsOn(connection).size())
                      .arg(panelCount(m_windowManager))
                      .arg(QString::fromLocal8Bit(readFile(m_folder.filePath(
                          ownProcess ? QStringLiteral("panel.txt") : QStringLiteral("windowmanager.txt")))));
            return false;
        }
        owner.process.waitForFinished(pollMs);
    }
    return true;
}

bool PrivateDesktop::waitForKeyBindings(QString &why)
{
    DesktopProbe connection(m_displayName);
    XTestInput input(connection);
    // The server's first key event from XTEST makes XTEST's keyboard the one
    // the server follows, and the window managers re-read the keyboard and
    // grab their keys anew on that news: a chord played meanwhile passes them
    // by. A lone Shift is that first event.
    playChord(input, {"Shift_L"});
    if (!m_rc.isEmpty()) {
        // Openbox under a configuration of the test's, which may bind none of
        // the keys below: it has grabbed its keys anew once it answers what
        // was sent after the Shift.
        if (connection.syncWithWindowManager(timeoutMs))
            return true;
        why = QStringLiteral("openbox did not answer after the first key");
        return false;
    }
    // KWin's shortcuts run in a process of their own (kglobalaccel), which a
    // round trip through KWin does not wait for: the chord itself is played
    // again until it is answered.
    for (const DesktopKey &key : desktopKeys(m_windowManager)) {
        const QDeadlineTimer deadline(timeoutMs);
        QDeadlineTimer again(0);
        while (connection.currentDesktop() != key.desktop) {
            if (m_windowManagerProcess.process.state() == QProcess::NotRunning || deadline.hasExpired()) {
                QStringList keys;
                for (const char *keysym : key.keysyms)
                    keys.append(QString::fromLatin1(keysym));
                why = QStringLiteral("%1 did not show desktop %2 for the keys %3")
                          .arg(name(m_windowManager))
                          .arg(key.desktop)
                          .arg(keys.join(QLatin1Char('+')));
                return false;
            }
            if (again.hasExpired()) {
                playChord(input, key.keysyms);
                again.setRemainingTime(askAgainMs);
            }
            m_windowManagerProcess.process.waitForFinished(pollMs);
        }
    }
    return true;
}

void PrivateDesktop::stop(Child &child)
{
    if (child.group <= 0)
        return;
    const pid_t group = pid_t(child.group);
    ::kill(-group, SIGTERM);
    if (!child.process.waitForFinished(timeoutMs)) {
        child.process.kill();
        child.process.waitForFinished(timeoutMs);
    }
    // The rest of the group ends on the same signal, or is ended.
    const QDeadlineTimer polite(timeoutMs / 6), end(timeoutMs);
    while (groupRuns(group) && !end.hasExpired()) {
        if (polite.hasExpired())
            ::kill(-group, SIGKILL);
        QThread::msleep(pollMs);
    }
    child.group = 0;
}

QList<QRect> PrivateDesktop::panelRects() const
{
    return panelsOn(XlibConnection(m_displayName));
}

QRect PrivateDesktop::panelRect() const
{
    const QList<QRect> rects = panelRects();
    return rects.isEmpty() ? QRect() : rects.front();
}
