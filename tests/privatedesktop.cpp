/*
 * Brings up an X server and a window manager as two child processes and reports success once the
 * window manager has taken the screen. start() writes the configuration into a temporary folder,
 * starts the server, reads from it the display number it chose, and starts openbox on that
 * display. It then polls the root window through short connections of its own until openbox has
 * left its mark there. One deadline covers both programs. When start() fails, whatever already
 * runs is left to the destructor, which ends the two in reverse order.
 */
#include "privatedesktop.h"

#include <QDeadlineTimer>
#include <QFile>

#include <X11/Xlib.h>

namespace {

// Limits the whole of start() and, separately, each wait in stop(), which can therefore take twice
// this long for one process.
constexpr int timeoutMs = 30000;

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

// Whether a window manager on `display` names its check window
// (_NET_SUPPORTING_WM_CHECK), as openbox does once it manages the screen.
bool windowManagerRuns(const QString &display)
{
    ::Display *x = XOpenDisplay(display.toLocal8Bit().constData());
    // A display that cannot be opened counts as no window manager yet, and the caller asks again.
    if (!x)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // A missing property is also a Success, with a count of 0, so the count has to be tested as
    // well. One item is enough: the property holds a single window.
    const bool runs = XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False),
                                         0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data)
                          == Success
                      && count == 1;
    // Xlib may allocate the buffer even when the property holds nothing, so it is freed whatever
    // the result.
    if (data)
        XFree(data);
    XCloseDisplay(x);
    return runs;
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // The process first gets the chance to end in order; it is killed if it has not done so within
    // the limit.
    process.terminate();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(timeoutMs);
    }
}

} // namespace

PrivateDesktop::PrivateDesktop(const QByteArray &rc, const QByteArray &menu) : m_rc(rc), m_menu(menu) {}

PrivateDesktop::~PrivateDesktop()
{
    // openbox is a client of the server and goes first, while its connection still stands.
    stop(m_windowManager);
    stop(m_server);
}

bool PrivateDesktop::start(QString &why)
{
    const QString menuPath = m_folder.filePath(QStringLiteral("menu.xml"));
    const QString rcPath = m_folder.filePath(QStringLiteral("rc.xml"));
    // The menu's path is known only now that the folder exists, so it is put into a copy of the
    // configuration, and m_rc keeps its placeholder.
    if (!m_folder.isValid() || !writeFile(menuPath, m_menu)
        || !writeFile(rcPath, QByteArray(m_rc).replace("MENU_FILE", menuPath.toUtf8()))) {
        why = QStringLiteral("cannot write openbox's configuration");
        return false;
    }

    // Xvfb picks a free display number and writes it to standard output. It
    // must not reset when its last client goes: the check for openbox below
    // may come and go before openbox connects.
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                            QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1280x1024x24")});
    // Shared by both waits below: if Xvfb takes 5 seconds, openbox has 25 left.
    const QDeadlineTimer deadline(timeoutMs);
    // Waits for a whole line, because a read in between could take the 1 of "12" for the number. A
    // server that ends early stops the wait at once.
    while (!m_server.canReadLine() && m_server.state() != QProcess::NotRunning && !deadline.hasExpired())
        m_server.waitForReadyRead(100);
    const QByteArray number = m_server.readLine().trimmed();
    if (number.isEmpty()) {
        why = QStringLiteral("Xvfb did not start: %1").arg(QString::fromLocal8Bit(m_server.readAllStandardError()));
        return false;
    }
    // The line "99" becomes ":99".
    m_displayName = QStringLiteral(":") + QString::fromLatin1(number);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for openbox alone; the test's own DISPLAY stays as it was, and displayName() gives the
    // test the new one.
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    m_windowManager.setProcessEnvironment(environment);
    // Its messages go to a file: a pipe nobody reads would fill and stop it.
    const QString output = m_folder.filePath(QStringLiteral("openbox.txt"));
    m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager.setStandardOutputFile(output);
    m_windowManager.start(QStringLiteral("openbox"),
                          {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), rcPath});
    while (!windowManagerRuns(m_displayName)) {
        if (m_windowManager.state() == QProcess::NotRunning || deadline.hasExpired()) {
            why = QStringLiteral("openbox did not start on %1 (exit %2): %3")
                      .arg(m_displayName)
                      .arg(m_windowManager.exitCode())
                      .arg(QString::fromLocal8Bit(readFile(output)));
            return false;
        }
        // Serves as the pause between two checks, and is cut short when openbox ends.
        m_windowManager.waitForFinished(100);
    }
    return true;
}
