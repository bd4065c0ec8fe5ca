#include "app/program.h"
#include "controls/builtinresources.h"

#include <QApplication>
#include <QIcon>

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

} // namespace

int main(int argc, char **argv)
{
    // The program places its own windows, which Wayland does not allow: run on
    // X11 (XWayland in a Wayland session) unless the user chose a platform.
    if (!platformChosen(argc, argv))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The animation window's web view needs contexts shared from the start.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Purzelbunt"));
    initBuiltinResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/purzelbunt.ico")));

    Program program;
    program.start();
    return application.exec();
}
