// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"

#include "core/errorreport.h"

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
