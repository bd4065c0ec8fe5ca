#include "anim/taniform.h"

#include "ui_taniform.h"

#include "anim/pageurl.h"
#include "controls/builtinresources.h"
#include "core/errorreport.h"
#include "core/mediapath.h"
#include "sound/playwave.h"
#include "sound/tmediaplayer.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The window's stored place: the outer top-left corner on the screen.
constexpr QPoint storedPosition(192, 114);

constexpr int spaceKey = 0x20;

} // namespace

TAniForm::TAniForm(TMediaPlayer &sound, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TAniForm>()), m_sound(sound)
{
    InitBuiltinResources();
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    move(storedPosition);

    m_ui->Image1->OnClick = [this] { Image1Click(); };
    m_ui->Image1->OnDblClick = [this] { Image1DblClick(); };
    // Key preview: the page's own widget would keep the keys it is given.
    qApp->installEventFilter(this);
}

TAniForm::~TAniForm() = default;

void TAniForm::PlayWave(const QString &name)
{
    ::PlayWave(m_sound, name);
}

void TAniForm::FormActivate()
{
    ErrorReport::guard([this] {
        m_ui->WebBrowser1->Navigate(PageUrl(ProgramFolder()));
        PlayWave(QStringLiteral("web.wav"));
        m_sound.OnNotify = TNotifyEvent::bind<&TAniForm::SoundNotify>(this);
    });
}

void TAniForm::Image1Click()
{
    ErrorReport::guard([this] { close(); });
}

void TAniForm::Image1DblClick()
{
    ErrorReport::guard([this] { close(); });
}

void TAniForm::FormKeyUp(int Key, Qt::KeyboardModifiers)
{
    ErrorReport::guard([&] {
        if (Key == spaceKey)
            close();
    });
}

void TAniForm::SoundNotify(QObject *)
{
    ErrorReport::guard([this] { PlayWave(QStringLiteral("web.wav")); });
}

void TAniForm::done(int result)
{
    m_sound.OnNotify.clear();
    QDialog::done(result);
}

void TAniForm::setVisible(bool visible)
{
    if (visible)
        m_ui->WebBrowser1->Start();
    QDialog::setVisible(visible);
}

void TAniForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window system showing it again (after a minimise) is no opening.
    if (event->spontaneous())
        return;
    // Right after the showing, inside the modal loop, so that an error report
    // opens over the shown window.
    QMetaObject::invokeMethod(
        this, [this] { if (isVisible()) FormActivate(); }, Qt::QueuedConnection);
}

void TAniForm::keyPressEvent(QKeyEvent *event)
{
    // Not QDialog's: Escape must not close this window, and it has no default
    // button for Enter.
    QWidget::keyPressEvent(event);
}

bool TAniForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *receiver = static_cast<QWidget *>(watched);
        // A key event goes to the focus widget (to the window when none has the
        // focus), then on to its parents: act on the first delivery only.
        QWidget *const focus = QApplication::focusWidget();
        const bool first = focus ? receiver == focus : receiver == this;
        const bool inside = receiver == this || isAncestorOf(receiver);
        if (first && inside && isVisible() && !key->isAutoRepeat())
            FormKeyUp(key->key(), key->modifiers());
    }
    return QDialog::eventFilter(watched, event);
}
