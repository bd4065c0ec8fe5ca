// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"

#include "core/errorreport.h"

#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

bool platformChosen(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return true;
    }
    return false;
}

// The session bus a desktop session without DBUS_SESSION_BUS_ADDRESS offers
// (systemd's user bus), which the D-Bus library finds by itself.
bool hasRuntimeBus()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    const QFileInfo bus(runtime + QStringLiteral("/bus"));
    return bus.exists() && !bus.isDir() && !bus.isFile();
}

// What must be settled before QApplication exists.
int &beforeApplication(int &argc, char **argv)
{
    if (!platformChosen(argc, argv))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The program writes no file. The GL drivers keep compiled shaders on disk
    // (Mesa under the account's home folder, whatever $HOME says; NVIDIA's
    // driver likewise): switched off before any GL context exists, in this
    // process and the browser engine's processes, which inherit it.
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    qputenv("MESA_GLSL_CACHE_DISABLE", "true");
    qputenv("__GL_SHADER_DISK_CACHE", "0");
    // Without a session bus (a bare X session, ssh -X), the D-Bus library that
    // Qt's accessibility and platform theme, SDL and the browser engine use
    // would start one (dbus-launch), which writes under the home folder and
    // outlives the program. An address that names no bus makes each of them go
    // without, as they do where no bus can be had. A bus that is there, named
    // or at the runtime folder's "bus" socket, is used as before.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !hasRuntimeBus())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return argc;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(beforeApplication(argc, argv), argv)
{
    setApplicationName(QStringLiteral("Purzelbunt"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/purzelbunt.ico")));
    installTranslation();
}

void Application::installTranslation()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("purzelbunt"), QStringLiteral("_"),
                         QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = true;
    ErrorReport::guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
