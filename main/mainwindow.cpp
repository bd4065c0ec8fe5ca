// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/mainwindow.h"

#include "ui_mainwindow.h"

#include "controls/programactivation.h"
#include "core/errorreport.h"
#include "core/fillcolors.h"
#include "core/floodfill.h"
#include "core/mediapath.h"
#include "core/picture.h"
#include "core/programerror.h"
#include "core/regionsounds.h"
#include "core/resolvekey.h"
#include "sound/playsound.h"
#include "sound/soundplayer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace {

const QString title = QStringLiteral("Purzelbunt");

// Where a fill of the smiley starts: a point inside its face, wherever the press was.
constexpr QPoint faceFillStart(75, 75);

} // namespace

MainWindow::MainWindow(SoundPlayer &player, QWidget *parent)
    : QWidget(parent), m_player(player), m_ui(std::make_unique<Ui::MainWindow>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_clientSize = size();
    setFixedSize(m_clientSize);

    connect(m_ui->pictureView, &PictureView::decodingProgress, this,
            ErrorReport::guarded(this, &MainWindow::showDecodingProgress));
    connect(m_ui->pictureView, &PictureView::pressed, this,
            ErrorReport::guarded(this, &MainWindow::onPicturePressed));
    connect(m_ui->bookButton, &PictureView::clicked, this,
            ErrorReport::guarded(this, &MainWindow::openColouringBook));
    connect(m_ui->animationButton, &PictureView::clicked, this,
            ErrorReport::guarded(this, &MainWindow::openAnimation));
    connect(new ProgramActivation(this), &ProgramActivation::activated, this,
            ErrorReport::guarded(this, &MainWindow::onReturnFromOtherWindow));
}

MainWindow::~MainWindow() = default;

void MainWindow::onReturnFromOtherWindow()
{
    emit colouringBookCloseRequested();
}

void MainWindow::playSound(const QString &name)
{
    ::playSound(m_player, name);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Each character on its own, as each typed key: a failure ends only its own.
    for (const quint8 key : m_keyboard.typedCodes(*event))
        ErrorReport::guard([&] { onKey(key); });
}

void MainWindow::onKey(quint8 key)
{
    const KeyCommand command = resolveKey(key, m_lastKey);
    if (command.ignored)
        return;
    m_lastKey = key;
    if (command.showButtons) {
        m_ui->bookButton->show();
        m_ui->animationButton->show();
    }
    if (command.openBook)
        emit colouringBookRequested();
    if (command.clearLastKey)
        m_lastKey = 0;
    if (!command.pictureName.isEmpty())
        showPicture(command.pictureName);
    if (!command.soundName.isEmpty())
        playSound(command.soundName);
}

void MainWindow::onPicturePressed(Qt::MouseButton, const QPoint &position)
{
    if (m_ui->pictureView->picture().kind() != Picture::Kind::Jpeg) {
        floodFill(m_ui->pictureView->canvas(), faceFillStart, toRgb(FillColors[m_fillIndex]));
        m_ui->pictureView->changed();
        m_fillIndex = (m_fillIndex + 1) % int(FillColors.size());
    }
    // The regions are in the picture's pixels, whatever scale it is shown at.
    const QPoint at = m_ui->pictureView->picturePosition(position);
    for (const QString &name : regionSounds(m_lastKey, at.x(), at.y()))
        playSound(name);
}

void MainWindow::openColouringBook()
{
    emit colouringBookRequested();
    m_lastKey = 0;
}

void MainWindow::openAnimation()
{
    emit animationRequested();
    m_lastKey = 0;
}

void MainWindow::showPicture(const QString &name)
{
    const QString path = mediaPath(name);
    if (path.isEmpty())
        return;
    if (!Picture::hasBitmapExtension(path)) {
        m_ui->bookButton->hide();
        m_ui->animationButton->hide();
    }
    m_ui->pictureView->setFitSize(availableClientSize());
    try {
        m_ui->pictureView->setPicture(Picture::fromFile(path));
    } catch (const InvalidPictureError &) {
        m_ui->pictureView->setPicture(Picture());
    }
    m_ui->pictureView->setJpegOptions(JpegOptions::pictureView());
    m_ui->pictureView->setIncrementalDisplay(true);
    setClientSize(m_ui->pictureView->size());
}

void MainWindow::showDecodingProgress(ProgressStage stage, int percentDone)
{
    if (stage == ProgressStage::Running)
        setWindowTitle(QStringLiteral("%1%").arg(percentDone));
    else
        setWindowTitle(title);
}

void MainWindow::setClientSize(const QSize &size)
{
    // Centred once for both sides: a first centring with only the new width
    // would be moved again at once.
    if (size == m_clientSize)
        return;
    m_clientSize = size;
    setFixedSize(m_clientSize);
    centreOnScreen();
}

const QScreen *MainWindow::windowScreen() const
{
    return screen() ? screen() : QGuiApplication::primaryScreen();
}

QMargins MainWindow::frameMargins() const
{
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

QSize MainWindow::availableClientSize() const
{
    return windowScreen()->availableGeometry().size().shrunkBy(frameMargins()).expandedTo(QSize(1, 1));
}

QPoint MainWindow::centredPosition() const
{
    const QSize outer = m_clientSize.grownBy(frameMargins());
    // Integer division truncates toward zero.
    const auto centredOn = [&outer](const QRect &area) {
        return area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
    };
    // The middle of the whole screen, unless the window would reach under a
    // panel or off the screen there; then the middle of the area the panels
    // leave, so that its title bar and close box stay in reach.
    const QPoint onScreen = centredOn(windowScreen()->geometry());
    const QRect available = windowScreen()->availableGeometry();
    if (available.contains(QRect(onScreen, outer)))
        return onScreen;
    return centredOn(available);
}

void MainWindow::centreOnScreen()
{
    m_firstCentringPending = false;
    moveFrameTo(centredPosition());
}

void MainWindow::setVisible(bool visible)
{
    // The first showing centres the window, negative coordinates replaced by 0.
    // Placed before the window is mapped, the position counts for the outer frame.
    if (visible && m_firstCentringPending && !isVisible())
        placeCentredOnScreen();
    QWidget::setVisible(visible);
    if (visible && m_firstCentringPending && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The frame's size is known only once the window manager has framed the
    // window: by the first exposure for most, but KWin decorates the window
    // after it is shown, which moves it. Centre again once the frame is there.
    if (watched == windowHandle() && (event->type() == QEvent::Expose || event->type() == QEvent::Move)
        && windowHandle()->isExposed() && !windowHandle()->frameMargins().isNull()) {
        windowHandle()->removeEventFilter(this);
        if (m_firstCentringPending) {
            m_firstCentringPending = false;
            placeCentredOnScreen();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::placeCentredOnScreen()
{
    const QPoint centre = centredPosition();
    const QRect area = windowScreen()->availableGeometry();
    moveFrameTo({qMax(centre.x(), area.x()), qMax(centre.y(), area.y())});
}

void MainWindow::moveFrameTo(const QPoint &position)
{
    // A shown window is placed through its QWindow, which puts the frame's
    // corner there whatever frame the window manager has just given it; the
    // widget's own idea of the frame may still be the old one.
    if (isVisible() && windowHandle())
        windowHandle()->setFramePosition(position);
    else
        move(position);
}
