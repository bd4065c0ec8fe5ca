// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/animationwindow.h"

#include "ui_animationwindow.h"

#include "anim/pageurl.h"
#include "controls/spacebar.h"
#include "controls/xcbconnection.h"
#include "core/errorreport.h"
#include "core/medianames.h"
#include "core/mediapath.h"
#include "sound/playsound.h"
#include "sound/soundplayer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

// The window's stored place: the outer top-left corner on the screen.
constexpr QPoint storedPosition(192, 114);

} // namespace

AnimationWindow::AnimationWindow(SoundPlayer &player, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::AnimationWindow>()), m_player(player)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    move(storedPosition);

    // The second press of a double click closes as a click does.
    for (auto signal : {&PictureView::clicked, &PictureView::doubleClicked})
        connect(m_ui->closeButton, signal, this, [this] { ErrorReport::guard([this] { close(); }); });
}

AnimationWindow::~AnimationWindow() = default;

void AnimationWindow::playSound(const QString &name)
{
    ::playSound(m_player, name);
}

void AnimationWindow::startAnimation()
{
    // A round trip: the window's picture has reached the X server before the
    // engine holds the thread.
    const XcbConnection x;
    if (x.isValid())
        x.reply(xcb_get_input_focus, xcb_get_input_focus_reply);
    m_ui->webView->navigate(pageUrl(programFolder()));
    playSound(MediaNames::animationTune());
    m_player.setNotifyHandler(NotifyHandler::bind<&AnimationWindow::replayTune>(this));
}

void AnimationWindow::replayTune(QObject *)
{
    ErrorReport::guard([this] { playSound(MediaNames::animationTune()); });
}

void AnimationWindow::done(int result)
{
    m_player.setNotifyHandler({});
    QDialog::done(result);
}

void AnimationWindow::setVisible(bool visible)
{
    // Key preview: the page's own widget would keep the keys it is given, so
    // the window watches the program's key releases, but only while it shows.
    if (visible) {
        m_ui->webView->prepare();
        // Without a background of its own, the window would show the old
        // screen content until it is first painted.
        const XcbConnection x;
        if (x.isValid()) {
            const auto window = xcb_window_t(winId());
            const uint32_t white = x.pixel(window, Qt::white);
            xcb_change_window_attributes(x.get(), window, XCB_CW_BACK_PIXEL, &white);
        }
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
    QDialog::setVisible(visible);
}

void AnimationWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window system showing it again (after a minimise) is no opening.
    if (event->spontaneous())
        return;
    // Started at its first exposure (eventFilter), inside the modal loop, so
    // that an error report opens over the shown window.
    m_startPending = true;
}

void AnimationWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && windowState().testFlag(Qt::WindowMinimized))
        QMetaObject::invokeMethod(
            this, [this] { ErrorReport::guard([this] { restoreMinimised(); }); }, Qt::QueuedConnection);
}

void AnimationWindow::restoreMinimised()
{
    if (!isVisible() || !windowState().testFlag(Qt::WindowMinimized))
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void AnimationWindow::keyPressEvent(QKeyEvent *event)
{
    // Not QDialog's: Escape must not close this window, and it has no default
    // button for Enter.
    QWidget::keyPressEvent(event);
}

bool AnimationWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Seen before the window paints for it: the start follows the painting.
    if (m_startPending && event->type() == QEvent::Expose && watched == windowHandle()
        && windowHandle()->isExposed()) {
        m_startPending = false;
        QMetaObject::invokeMethod(
            this, [this] { if (isVisible()) ErrorReport::guard([this] { startAnimation(); }); },
            Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        auto *receiver = static_cast<QWidget *>(watched);
        // A key event goes to the focus widget (to the window when none has the
        // focus), then on to its parents: act on the first delivery only.
        QWidget *const focus = QApplication::focusWidget();
        const bool first = focus ? receiver == focus : receiver == this;
        const bool inside = receiver == this || isAncestorOf(receiver);
        if (first && inside && isVisible() && SpaceBar::isReleasedBy(*static_cast<QKeyEvent *>(event)))
            ErrorReport::guard([this] { close(); });
    }
    return QDialog::eventFilter(watched, event);
}
