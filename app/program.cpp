#include "app/program.h"

#include "anim/taniform.h"
#include "app/errorbox.h"
#include "book/tmalbuch.h"
#include "book/tpalette.h"
#include "core/errorreport.h"
#include "main/tform1.h"

#include <QApplication>
#include <QCloseEvent>

TForm1 *Form1 = nullptr;
TPalette *Palette = nullptr;
TMalbuch *Malbuch = nullptr;
TAniForm *AniForm = nullptr;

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
    m_form1 = std::make_unique<TForm1>();
    Form1 = m_form1.get();
    m_palette = std::make_unique<TPalette>();
    Palette = m_palette.get();
    m_malbuch = std::make_unique<TMalbuch>(Palette);
    Malbuch = m_malbuch.get();
    m_aniForm = std::make_unique<TAniForm>(*Form1->Sound);
    AniForm = m_aniForm.get();

    Form1->setSecondaryWindows(this);
    Form1->installEventFilter(this);
}

Program::~Program()
{
    m_form1->removeEventFilter(this);
    m_aniForm.reset();
    m_malbuch.reset();
    m_palette.reset();
    m_form1.reset();
    Form1 = nullptr;
    Palette = nullptr;
    Malbuch = nullptr;
    AniForm = nullptr;
}

void Program::start()
{
    Form1->show();
}

void Program::ShowPalette()
{
    showAndActivate(Palette);
}

void Program::ShowMalbuch()
{
    showAndActivate(Malbuch);
}

void Program::ClosePalette()
{
    Palette->close();
}

void Program::CloseMalbuch()
{
    Malbuch->close();
}

void Program::ShowAniFormModal()
{
    AniForm->exec();
}

bool Program::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the main window ends the program, whatever else is open.
    if (watched == Form1 && event->type() == QEvent::Close && event->isAccepted())
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}
