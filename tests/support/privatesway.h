// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

// A Wayland compositor of the test's own: sway on its headless backend, with
// the test's key bindings and nothing of the machine's configuration, and a
// virtual keyboard (wtype's) that stays for the whole run, so that clients
// have a keyboard from their start and keys typed later reach them at once.
// Sway refuses to run as root: under root it runs as the user nobody.
class PrivateSway {
public:
    // A window of the compositor, as its tree shows it.
    struct View {
        qint64 id = 0;
        QString name;
        qint64 pid = 0;
        // The frame and the client area within it, on the screen.
        QRect rect;
        QRect content;
        bool focused = false;
    };

    // `bindings`: lines of sway's configuration; FOLDER in them stands for
    // folder(), where a binding may leave a file for the test to find.
    explicit PrivateSway(const QByteArray &bindings);
    // Stops the compositor and the keyboard.
    ~PrivateSway();
    PrivateSway(const PrivateSway &) = delete;
    PrivateSway &operator=(const PrivateSway &) = delete;

    // Whether sway, swaymsg, wtype and grim are installed; else why not.
    static bool isInstalled(QString &why);
    // Starts it and waits until it answers and has the keyboard. False with
    // the reason in `why`.
    bool start(QString &why);

    // A folder the compositor may write to.
    QString folder() const { return m_folder.filePath(QStringLiteral("scratch")); }
    // For clients: WAYLAND_DISPLAY, XDG_RUNTIME_DIR, SWAYSOCK, a Wayland
    // session's XDG_SESSION_TYPE, and no DISPLAY.
    QProcessEnvironment environment() const { return m_environment; }

    // What sway has written on its output, for a failure's message.
    QString log() const;
    // The X display of sway's XWayland, ":<number>"; empty without Xwayland
    // (or, under root, without xhost).
    QString xDisplay() const { return m_xDisplay; }

    // swaymsg's answer to a message of `type` ("get_tree") with `arguments`.
    QJsonValue message(const QString &type, const QStringList &arguments = {}) const;
    // The windows of the focused workspace, the floating ones in their
    // stacking order, bottom first.
    QList<View> views() const;
    QString focusedWorkspace() const;
    // The screen, through grim; null when it cannot be read.
    QImage screenshot() const;
    // Runs wtype with `arguments` (text, or -M/-k/-m for keys) and waits for it.
    bool type(const QStringList &arguments) const;

private:
    QByteArray m_bindings;
    QTemporaryDir m_folder;
    QProcess m_sway;
    QProcess m_keyboard;
    QProcessEnvironment m_environment;
    QString m_xDisplay;
};
