#include "app/program.h"

#include "anim/animationwindow.h"
#include "app/errorbox.h"
#include "book/colouringbookwindow.h"
#include "book/palettewindow.h"
#include "core/errorreport.h"
#include "main/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>

namespace {

void showAndActivate(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

Program::Program()
{
    ErrorReport::setPresenter(&ErrorBox::show);
    QApplication::setQuitOnLastWindowClosed(false);

    // A failure while a window is created is reported like any other; the
    // program goes on with what was built.
    m_mainWindow = std::make_unique<MainWindow>();
    m_palette = std::make_unique<PaletteWindow>();
    m_colouringBook = std::make_unique<ColouringBookWindow>(paletteWindow());
    m_animationWindow = std::make_unique<AnimationWindow>(*mainWindow()->soundPlayer());

    mainWindow()->setSecondaryWindows(this);
    mainWindow()->installEventFilter(this);
}

Program::~Program()
{
    m_mainWindow->removeEventFilter(this);
    m_animationWindow.reset();
    m_colouringBook.reset();
    m_palette.reset();
    m_mainWindow.reset();
}

SoundPlayer *Program::soundPlayer() const
{
    return m_mainWindow->soundPlayer();
}

void Program::start()
{
    mainWindow()->show();
}

void Program::showPalette()
{
    showAndActivate(paletteWindow());
}

void Program::showColouringBook()
{
    showAndActivate(colouringBook());
}

void Program::closePalette()
{
    paletteWindow()->close();
}

void Program::closeColouringBook()
{
    colouringBook()->close();
}

void Program::showAnimationModal()
{
    animationWindow()->exec();
}

bool Program::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the main window ends the program, whatever else is open.
    if (watched == mainWindow() && event->type() == QEvent::Close && event->isAccepted())
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}
