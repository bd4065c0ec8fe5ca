#include "anim/animationwindow.h"

#include "ui_animationwindow.h"

#include "anim/pageurl.h"
#include "controls/builtinresources.h"
#include "core/errorreport.h"
#include "core/mediapath.h"
#include "sound/playsound.h"
#include "sound/soundplayer.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The window's stored place: the outer top-left corner on the screen.
constexpr QPoint storedPosition(192, 114);

constexpr int spaceKey = 0x20;

} // namespace

AnimationWindow::AnimationWindow(SoundPlayer &sound, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::AnimationWindow>()), m_player(sound)
{
    initBuiltinResources();
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    move(storedPosition);

    m_ui->closeButton->OnClick = [this] { onCloseButtonClicked(); };
    m_ui->closeButton->OnDblClick = [this] { onCloseButtonDoubleClicked(); };
    // Key preview: the page's own widget would keep the keys it is given.
    qApp->installEventFilter(this);
}

AnimationWindow::~AnimationWindow() = default;

void AnimationWindow::playSound(const QString &name)
{
    ::playSound(m_player, name);
}

void AnimationWindow::onOpened()
{
    ErrorReport::guard([this] {
        m_ui->webView->navigate(pageUrl(programFolder()));
        playSound(QStringLiteral("web.wav"));
        m_player.setNotifyHandler(NotifyHandler::bind<&AnimationWindow::replayTune>(this));
    });
}

void AnimationWindow::onCloseButtonClicked()
{
    ErrorReport::guard([this] { close(); });
}

void AnimationWindow::onCloseButtonDoubleClicked()
{
    ErrorReport::guard([this] { close(); });
}

void AnimationWindow::onKeyReleased(int key, Qt::KeyboardModifiers)
{
    ErrorReport::guard([&] {
        if (key == spaceKey)
            close();
    });
}

void AnimationWindow::replayTune(QObject *)
{
    ErrorReport::guard([this] { playSound(QStringLiteral("web.wav")); });
}

void AnimationWindow::done(int result)
{
    m_player.setNotifyHandler({});
    QDialog::done(result);
}

void AnimationWindow::setVisible(bool visible)
{
    if (visible)
        m_ui->webView->start();
    QDialog::setVisible(visible);
}

void AnimationWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window system showing it again (after a minimise) is no opening.
    if (event->spontaneous())
        return;
    // Right after the showing, inside the modal loop, so that an error report
    // opens over the shown window.
    QMetaObject::invokeMethod(
        this, [this] { if (isVisible()) onOpened(); }, Qt::QueuedConnection);
}

void AnimationWindow::keyPressEvent(QKeyEvent *event)
{
    // Not QDialog's: Escape must not close this window, and it has no default
    // button for Enter.
    QWidget::keyPressEvent(event);
}

bool AnimationWindow::eventFilter(QObject *watched, QEvent *event)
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
            onKeyReleased(key->key(), key->modifiers());
    }
    return QDialog::eventFilter(watched, event);
}
