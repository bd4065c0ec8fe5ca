// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"

#include "anim/animationwindow.h"
#include "app/errorbox.h"
#include "book/colouringbookwindow.h"
#include "book/palettewindow.h"
#include "controls/xcbconnection.h"
#include "core/errorreport.h"
#include "main/mainwindow.h"
#include "sound/soundplayer.h"

#include <QApplication>

namespace {

void showAndActivate(QWidget *window)
{
    // Opened normal whatever state the window manager left it in: one that
    // offers a minimise button the window asks not to have (openbox) leaves
    // it minimised, and Qt would map it minimised again.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

Program::Program()
{
    ErrorReport::setPresenter(&ErrorBox::show);
    QApplication::setQuitOnLastWindowClosed(false);
    // A held space bar must not put the book, the palette or the animation
    // window away: only its real release does. (Where the server cannot, Qt's
    // own guess at repeats is all there is.)
    if (const XcbConnection x; x.isValid())
        x.reportHeldKeysAsPresses();

    // A failure while a window is created is reported like any other; the
    // program goes on with what was built.
    m_player = std::make_unique<SoundPlayer>();
    m_mainWindow = std::make_unique<MainWindow>(*m_player);
    m_palette = std::make_unique<PaletteWindow>();
    m_colouringBook = std::make_unique<ColouringBookWindow>();

    MainWindow *main = m_mainWindow.get();
    connect(main, &MainWindow::colouringBookRequested, this, &Program::openColouringBook);
    connect(main, &MainWindow::colouringBookCloseRequested, this, &Program::closeColouringBook);
    connect(main, &MainWindow::animationRequested, this, &Program::openAnimation);
    connect(m_palette.get(), &PaletteWindow::colourPicked, m_colouringBook.get(),
            &ColouringBookWindow::setCurrentColour);
    connect(m_palette.get(), &PaletteWindow::closeRequested, this, &Program::closeColouringBook);
    // Closing either by any path, the window manager's included, puts the other
    // away too. (A close() of a window already closing returns at once.)
    connect(m_colouringBook.get(), &ColouringBookWindow::closed, m_palette.get(), &QWidget::close);
    connect(m_palette.get(), &PaletteWindow::closed, m_colouringBook.get(), &QWidget::close);
    main->installEventFilter(this);
}

Program::~Program()
{
    m_mainWindow->removeEventFilter(this);
    m_animationWindow.reset();
    m_colouringBook.reset();
    m_palette.reset();
    m_mainWindow.reset();
}

void Program::start()
{
    m_mainWindow->show();
}

void Program::openColouringBook()
{
    showAndActivate(m_palette.get());
    showAndActivate(m_colouringBook.get());
}

void Program::closeColouringBook()
{
    m_palette->close();
    m_colouringBook->close();
}

AnimationWindow *Program::animationWindow()
{
    if (!m_animationWindow)
        m_animationWindow = std::make_unique<AnimationWindow>(*m_player);
    return m_animationWindow.get();
}

void Program::openAnimation()
{
    animationWindow()->exec();
}

bool Program::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the main window ends the program, whatever else is open.
    if (watched == m_mainWindow.get() && event->type() == QEvent::Close && event->isAccepted())
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}
