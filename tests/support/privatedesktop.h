// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class DesktopProbe;
class XTestInput;

// An X server of the test's own (Xvfb, on a display number it picks itself)
// with a window manager of Debian's under a home folder of the desktop's own,
// for tests whose point is what the window manager's bindings and panel do:
// they hold no matter what window manager or configuration the machine has, a
// test that locks the keyboard locks none but its own server's, and nothing of
// the machine's user configuration is read or written. The X headers stay out
// of this header: their macros clash with Qt's names.
class PrivateDesktop {
public:
    // Each with Debian's default configuration and, where it has one, its
    // panel: Openbox, Mutter (GNOME's, compositing), Xfwm4 (compositing) with
    // xfce4-panel, IceWM with its taskbar, KWin (compositing). Each has four
    // desktops.
    enum class WindowManager { Openbox, Mutter, Xfwm4, IceWM, KWin };

    // All of them, for a test's rows.
    static QList<WindowManager> windowManagers();
    // A short name for row names and messages: "openbox", "mutter", "xfwm4",
    // "icewm", "kwin".
    static QString name(WindowManager windowManager);
    // The one a test's run names in PURZELBUNT_TEST_WINDOW_MANAGER by its
    // short name (a variant of the test under CTest); openbox without it.
    static WindowManager ofThisRun();

    explicit PrivateDesktop(WindowManager windowManager);
    // Openbox with `rc` and `menu` as its configuration and menu file; in
    // `rc` the text MENU_FILE stands for the menu file's path.
    PrivateDesktop(const QByteArray &rc, const QByteArray &menu);
    // Stops the server and all that runs for the desktop (window manager,
    // panel, session bus and the services it started), none left behind. A
    // test that ends without it (a crash, a signal) has the desktop's own
    // processes sent SIGTERM.
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop &) = delete;
    PrivateDesktop &operator=(const PrivateDesktop &) = delete;

    // Starts it all and waits until the window manager manages the screen, its
    // panels are shown and it answers key bindings sent through XTEST (Openbox
    // under a configuration of the test's: until it has grabbed its keys for
    // XTEST's keyboard), on the first desktop. False with the reason in `why`.
    bool start(QString &why);
    // start(), then a probe and an XTEST input on the desktop's display, as a
    // test drives it; false with the reason in `why`.
    bool start(std::unique_ptr<DesktopProbe> &probe, std::unique_ptr<XTestInput> &input, QString &why);

    WindowManager windowManager() const { return m_windowManager; }
    // ":<number>", for DISPLAY.
    QString displayName() const { return m_displayName; }
    // For clients of the desktop: DISPLAY, the desktop's home and XDG folders
    // and its session bus. Valid once started.
    QProcessEnvironment environment() const { return m_environment; }

    // Where the panels are on the screen (xfce4-panel's docks, IceWM's
    // taskbar), largest first: the top-level windows of type
    // _NET_WM_WINDOW_TYPE_DOCK, and IceWM's taskbar, that are shown and lie
    // on the screen. An autohiding panel while hidden may leave a thin strip.
    QList<QRect> panelRects() const;
    // The largest of them (Xfce's top bar, IceWM's taskbar); empty without one.
    QRect panelRect() const;

private:
    // A process of the desktop that leads a process group of its own: what it
    // starts (a panel's plugins, the services that the bus starts) stays in
    // that group and is stopped with it.
    struct Child {
        QProcess process;
        qint64 group = 0;
    };

    bool writeConfiguration(QString &why);
    // Starts `child` in the desktop's environment, its messages into the
    // desktop's file `output` if one is named.
    bool startChild(Child &child, const QString &program, const QStringList &arguments,
                    const QString &output = QString());
    QString childFailure(const Child &child, const QString &what, const QString &output) const;
    bool waitForWindowManager(QString &why);
    bool waitForPanels(QString &why);
    bool waitForKeyBindings(QString &why);
    static void stop(Child &child);

    WindowManager m_windowManager;
    QByteArray m_rc;
    QByteArray m_menu;
    QTemporaryDir m_folder;
    Child m_server;
    Child m_bus;
    Child m_windowManagerProcess;
    Child m_panel;
    QString m_displayName;
    QProcessEnvironment m_environment;
};
