#include "app/application.h"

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

// What must be settled before QApplication exists.
int &beforeApplication(int &argc, char **argv)
{
    if (!platformChosen(argc, argv))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(beforeApplication(argc, argv), argv)
{
    setApplicationName(QStringLiteral("Purzelbunt"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/purzelbunt.ico")));
}
