#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// An X server of the test's own (Xvfb, on a display number it picks itself)
// with openbox under a configuration of the test's own, for tests whose point
// is what the window manager's bindings do: they hold no matter what window
// manager or configuration the machine has, and a test that locks the keyboard
// locks none but its own server's.
class PrivateDesktop {
public:
    // `rc` and `menu`: openbox's configuration and menu file; in `rc` the text
    // MENU_FILE stands for the menu file's path.
    PrivateDesktop(const QByteArray &rc, const QByteArray &menu);
    // Stops openbox and the server.
    ~PrivateDesktop();

    // Starts both and waits for openbox to manage the screen; false with the
    // reason in `why`.
    bool start(QString &why);

    // ":<number>", for DISPLAY.
    QString displayName() const { return m_displayName; }

private:
    QByteArray m_rc;
    QByteArray m_menu;
    QTemporaryDir m_folder;
    QProcess m_server;
    QProcess m_windowManager;
    QString m_displayName;
};
