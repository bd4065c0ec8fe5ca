// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "privatesway.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// Runs a headless sway for a test and lets the test query and drive it from outside. start()
// writes a configuration into a temporary folder, launches sway, waits for its sockets and then
// fills m_environment, which points clients at them. message(), screenshot() and type() each run a
// short-lived tool in that environment and block until it ends, so they are of use only once it is
// filled. views() joins two message() answers and walks sway's JSON tree with the helpers below.
// The destructor ends both long-running processes before the temporary folder is removed.
constexpr int timeoutMs = 30000;
// Without these a test cannot run at all; Xwayland and xhost are optional and looked up in start()
// instead.
const char *const programs[] = {"sway", "swaymsg", "wtype", "grim"};

// Missing parents are made too, but only the last folder gets the permissions and the owner. A
// null `owner` leaves it with the test's own user.
bool makeFolder(const QString &path, const passwd *owner, QFile::Permissions permissions)
{
    return QDir().mkpath(path) && QFile::setPermissions(path, permissions)
           && (!owner || ::chown(QFile::encodeName(path).constData(), owner->pw_uid, owner->pw_gid) == 0);
}

// Depth first, tiled children before floating ones, which gives views() its order. A container
// that still has child nodes is a split and not a window, so only its descendants are added.
void collectViews(const QJsonObject &node, QList<PrivateSway::View> &views)
{
    if (node.value(u"type").toString() == u"con" || node.value(u"type").toString() == u"floating_con") {
        if (node.value(u"nodes").toArray().isEmpty()) {
            const auto toRect = [](const QJsonValue &value) {
                const QJsonObject rect = value.toObject();
                return QRect(rect.value(u"x").toInt(), rect.value(u"y").toInt(), rect.value(u"width").toInt(),
                             rect.value(u"height").toInt());
            };
            const QRect rect = toRect(node.value(u"rect"));
            // The values follow the order of View's fields. window_rect is relative to the
            // container: with rect at (100, 50) and window_rect at (2, 20), the content starts at
            // (102, 70).
            views.append({qint64(node.value(u"id").toDouble()), node.value(u"name").toString(),
                          qint64(node.value(u"pid").toDouble()), rect,
                          toRect(node.value(u"window_rect")).translated(rect.topLeft()),
                          node.value(u"focused").toBool()});
        }
    }
    for (const QJsonValue child : node.value(u"nodes").toArray())
        collectViews(child.toObject(), views);
    for (const QJsonValue child : node.value(u"floating_nodes").toArray())
        collectViews(child.toObject(), views);
}

// An empty object means not found. The search ends at each workspace, whether or not its name
// matches, and never descends into its windows.
QJsonObject workspaceNode(const QJsonObject &node, const QString &name)
{
    if (node.value(u"type").toString() == u"workspace")
        return node.value(u"name").toString() == name ? node : QJsonObject();
    for (const QJsonValue child : node.value(u"nodes").toArray()) {
        const QJsonObject found = workspaceNode(child.toObject(), name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

PrivateSway::PrivateSway(const QByteArray &bindings) : m_bindings(bindings) {}

PrivateSway::~PrivateSway()
{
    // The keyboard is a client of sway, so it goes first. A process that ignores SIGTERM for the
    // whole timeout is killed.
    for (QProcess *process : {&m_keyboard, &m_sway}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(timeoutMs)) {
            process->kill();
            process->waitForFinished(timeoutMs);
        }
    }
}

bool PrivateSway::isInstalled(QString &why)
{
    for (const char *program : programs) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty()) {
            why = QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)")
                      .arg(QLatin1String(program));
            return false;
        }
    }
    return true;
}

// The order matters: folders and configuration must exist before sway starts, m_environment needs
// the socket names, and the keyboard check needs m_environment for message().
bool PrivateSway::start(QString &why)
{
    if (!m_folder.isValid()) {
        why = QStringLiteral("no temporary folder");
        return false;
    }
    // The compositor's user must reach its runtime folder and the scratch folder.
    const passwd *user = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    // Holds the sockets; it is private to the user sway runs as, as XDG_RUNTIME_DIR has to be.
    const QString runtime = m_folder.filePath(QStringLiteral("runtime"));
    // QTemporaryDir makes its folder for the owner alone, so nobody could not pass through it
    // without the rights for others.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    if (!QFile::setPermissions(m_folder.path(), open)
        || !makeFolder(runtime, user, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        || !makeFolder(folder(), user, open)) {
        why = QStringLiteral("cannot make the compositor's folders");
        return false;
    }
    const QString config = m_folder.filePath(QStringLiteral("config"));
    // Sway names its XWayland's display to what it starts; the file is not
    // in the folder a test empties. XWayland lets none but its own user in:
    // under root the test and the program are let in too.
    const QString displayFile = m_folder.filePath(QStringLiteral("runtime/display"));
    // Decides whether to wait for the display file at the end; without it each start would sit out
    // the full timeout for a display that never comes.
    const bool xWayland = !QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty()
                          && (!user || !QStandardPaths::findExecutable(QStringLiteral("xhost")).isEmpty());
    // Runs ahead of printenv in the same shell, so once the display file has content, xhost has
    // already finished.
    const QByteArray openToRoot = user ? "xhost +si:localuser:root >/dev/null; " : "";
    // FOLDER is replaced in a copy, as replace() changes the array it is called on.
    QByteArray text = "output HEADLESS-1 resolution 1280x1024\n"
                      "exec sh -c '" + openToRoot + "printenv DISPLAY > " + QFile::encodeName(displayFile) + "'\n"
                      + QByteArray(m_bindings).replace("FOLDER", QFile::encodeName(folder()));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        why = QStringLiteral("cannot write sway's configuration");
        return false;
    }
    file.close();
    // The test's user owns the file, so sway running as nobody needs the read right for others.
    QFile::setPermissions(config, QFile::ReadOwner | QFile::ReadOther);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited values would lead sway or its clients to the machine's own session or
    // configuration. m_environment is copied from this one and so lacks them too, until the new
    // ones are set.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    // Renders in software, so no GPU is needed.
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    m_sway.setProcessEnvironment(environment);
    m_sway.setStandardOutputFile(m_folder.filePath(QStringLiteral("sway.log")));
    // Both streams share one file; Append keeps the opening for stderr from emptying it.
    m_sway.setStandardErrorFile(m_folder.filePath(QStringLiteral("sway.log")), QIODevice::Append);
    QStringList arguments {QStringLiteral("-c"), config};
    if (user) {
        // setpriv replaces itself with sway, so m_sway is sway's own process and terminate()
        // reaches it. The -c and its path end up behind the program name, as sway's arguments.
        arguments = QStringList {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=%1").arg(user->pw_gid),
                                 QStringLiteral("--clear-groups"), QStringLiteral("sway")}
                    + arguments;
        m_sway.start(QStringLiteral("setpriv"), arguments);
    } else {
        m_sway.start(QStringLiteral("sway"), arguments);
    }
    // Up when both its sockets are there, the Wayland display's and its IPC's
    // (named after its process).
    QString swaySocket, waylandDisplay;
    // Also ends with true when sway has exited, to save waiting for the timeout; swaySocket is
    // then still empty, which the check below relies on.
    const bool up = QTest::qWaitFor(
        [&] {
            const QDir folder(runtime);
            const QStringList ipc = folder.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
            // QDir::System is what makes entryList() report sockets. The single ? matches
            // wayland-1 but not wayland-1.lock.
            const QStringList displays = folder.entryList({QStringLiteral("wayland-?")}, QDir::System);
            if (ipc.isEmpty() || displays.isEmpty())
                return m_sway.state() == QProcess::NotRunning;
            // SWAYSOCK takes a full path, while WAYLAND_DISPLAY takes a name that clients look up
            // in XDG_RUNTIME_DIR.
            swaySocket = folder.filePath(ipc.front());
            waylandDisplay = displays.front();
            return true;
        },
        timeoutMs);
    if (!up || swaySocket.isEmpty()) {
        why = QStringLiteral("sway did not start: %1").arg(log());
        return false;
    }
    m_environment = environment;
    for (const char *name : {"WLR_BACKENDS", "WLR_LIBINPUT_NO_DEVICES", "WLR_RENDERER"})
        m_environment.remove(QLatin1String(name));
    m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    m_environment.insert(QStringLiteral("SWAYSOCK"), swaySocket);
    m_environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));

    // A keyboard that stays: the seat has one before any client starts.
    m_keyboard.setProcessEnvironment(m_environment);
    // Sleeps for 86,400,000 ms, a day, and keeps its virtual keyboard meanwhile; the destructor
    // ends it sooner.
    m_keyboard.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QString::number(24 * 3600 * 1000)});
    const auto hasKeyboard = [&] {
        // A failed or non-array answer turns into an empty array here, so the check is simply
        // tried again.
        for (const QJsonValue input : message(QStringLiteral("get_inputs")).toArray()) {
            if (input.toObject().value(u"type").toString() == u"keyboard")
                return true;
        }
        return false;
    };
    if (!QTest::qWaitFor(hasKeyboard, timeoutMs)) {
        why = QStringLiteral("sway has no keyboard from wtype");
        return false;
    }
    if (xWayland) {
        QFile display(displayFile);
        // A timeout here does not fail start(): xDisplay() just stays empty. trimmed() drops the
        // newline that printenv writes.
        if (QTest::qWaitFor([&] { return display.size() > 0; }, timeoutMs) && display.open(QIODevice::ReadOnly))
            m_xDisplay = QString::fromLocal8Bit(display.readAll().trimmed());
    }
    return true;
}

QString PrivateSway::log() const
{
    QFile file(m_folder.filePath(QStringLiteral("sway.log")));
    // Only the last 4000 bytes, to keep failure messages short; empty if the file cannot be
    // opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(4000)) : QString();
}

// Null after a timeout, and an empty object if the output is not JSON. Callers convert with
// toArray() or toObject(), which give an empty result for the wrong kind, so a failure looks like
// an empty answer.
QJsonValue PrivateSway::message(const QString &type, const QStringList &arguments) const
{
    QProcess swaymsg;
    swaymsg.setProcessEnvironment(m_environment);
    swaymsg.start(QStringLiteral("swaymsg"),
                  QStringList {QStringLiteral("-r"), QStringLiteral("-t"), type} + arguments);
    if (!swaymsg.waitForFinished(timeoutMs))
        return {};
    const QJsonDocument answer = QJsonDocument::fromJson(swaymsg.readAllStandardOutput());
    return answer.isArray() ? QJsonValue(answer.array()) : QJsonValue(answer.object());
}

QList<PrivateSway::View> PrivateSway::views() const
{
    QList<View> views;
    // The tree and the focused workspace come from separate queries, so a workspace switch should
    // have settled before the call. If no workspace is found, the empty node adds no views.
    collectViews(workspaceNode(message(QStringLiteral("get_tree")).toObject(), focusedWorkspace()), views);
    return views;
}

QString PrivateSway::focusedWorkspace() const
{
    for (const QJsonValue workspace : message(QStringLiteral("get_workspaces")).toArray()) {
        if (workspace.toObject().value(u"focused").toBool())
            return workspace.toObject().value(u"name").toString();
    }
    return {};
}

QImage PrivateSway::screenshot() const
{
    QProcess grim;
    grim.setProcessEnvironment(m_environment);
    // The "-" sends the PNG to standard output, so no file is needed.
    grim.start(QStringLiteral("grim"), {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("-")});
    if (!grim.waitForFinished(timeoutMs) || grim.exitCode() != 0)
        return {};
    return QImage::fromData(grim.readAllStandardOutput(), "PNG");
}

bool PrivateSway::type(const QStringList &arguments) const
{
    QProcess wtype;
    wtype.setProcessEnvironment(m_environment);
    wtype.start(QStringLiteral("wtype"), arguments);
    // True says that wtype has ended well, not that the client has handled the keys; a test still
    // has to wait for their effect.
    return wtype.waitForFinished(timeoutMs) && wtype.exitCode() == 0;
}
