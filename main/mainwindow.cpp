#include "main/mainwindow.h"

#include "ui_mainwindow.h"

#include "controls/builtinresources.h"
#include "controls/programactivation.h"
#include "core/invalidpictureerror.h"
#include "core/errorreport.h"
#include "core/fillcolors.h"
#include "core/floodfill.h"
#include "core/jpegpicture.h"
#include "core/keyboardmapping.h"
#include "core/mediapath.h"
#include "core/picture.h"
#include "core/regionsounds.h"
#include "core/resolvekey.h"
#include "main/pubu.h"
#include "main/secondarywindows.h"
#include "sound/playsound.h"
#include "sound/soundplayer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace {

const QString title = QStringLiteral("Purzelbunt");

// The part of `path` from the last '.' on, if that '.' follows the last '/';
// ASCII letters upper-cased.
QString upperExtension(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')))
        return {};
    QString extension = path.mid(dot);
    for (QChar &c : extension) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return extension;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent), m_player(new SoundPlayer(this)), m_ui(std::make_unique<Ui::MainWindow>())
{
    initBuiltinResources();
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_clientSize = size();
    setFixedSize(m_clientSize);

    // FormCreate
    m_ui->pictureView->OnProgress = [this](ProgressStage stage, int percentDone, bool, const QRect &) {
        showDecodingProgress(stage, percentDone);
    };
    PuBu::FillIndex = 0;

    m_ui->pictureView->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
        onPicturePressed(button, x, y);
    };
    m_ui->bookButton->OnClick = [this] { openColouringBook(); };
    m_ui->animationButton->OnClick = [this] { openAnimation(); };
    m_activation = new ProgramActivation(this, [this] { onReturnFromOtherWindow(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::onReturnFromOtherWindow()
{
    if (!m_windows)
        return;
    m_windows->closePalette();
    m_windows->closeColouringBook();
}

void MainWindow::playSound(const QString &name)
{
    ::playSound(*m_player, name);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (const std::optional<quint8> key = KeyboardMapping::characterCode(*event))
        ErrorReport::guard([&] { onKey(*key); });
}

void MainWindow::onKey(quint8 key)
{
    const KeyCommand command = resolveKey(key, PuBu::LastKey);
    if (command.ignored)
        return;
    PuBu::LastKey = key;
    if (command.showButtons) {
        m_ui->bookButton->show();
        m_ui->animationButton->show();
    }
    if (command.openBook && m_windows) {
        m_windows->showPalette();
        m_windows->showColouringBook();
    }
    if (command.clearLastKey)
        PuBu::LastKey = 0;
    if (!command.pictureName.isEmpty())
        showPicture(command.pictureName);
    if (!command.soundName.isEmpty())
        playSound(command.soundName);
}

void MainWindow::onPicturePressed(Qt::MouseButton, int x, int y)
{
    if (m_ui->pictureView->picture().kind() != Picture::Kind::Jpeg) {
        // The fill starts at a fixed point inside the smiley's face; where the
        // press was plays no part in it.
        floodFill(m_ui->pictureView->canvas(), QPoint(75, 75), toRgb(FillColors[PuBu::FillIndex]));
        m_ui->pictureView->changed();
        PuBu::FillIndex = PuBu::FillIndex + 1 > 7 ? 0 : PuBu::FillIndex + 1;
    }
    for (const QString &name : regionSounds(PuBu::LastKey, x, y))
        playSound(name);
}

void MainWindow::openColouringBook()
{
    if (m_windows) {
        m_windows->showPalette();
        m_windows->showColouringBook();
    }
    PuBu::LastKey = 0;
}

void MainWindow::openAnimation()
{
    if (m_windows)
        m_windows->showAnimationModal();
    PuBu::LastKey = 0;
}

void MainWindow::showPicture(const QString &name)
{
    const QString path = mediaPath(name);
    if (path.isEmpty())
        return;
    if (upperExtension(path) != QLatin1String(".BMP")) {
        m_ui->bookButton->hide();
        m_ui->animationButton->hide();
    }
    try {
        m_ui->pictureView->setPicture(Picture::fromFile(path));
    } catch (const InvalidPictureError &) {
        m_ui->pictureView->setPicture(Picture());
    }
    applyJpegOptions();
    setClientWidth(m_ui->pictureView->width());
    setClientHeight(m_ui->pictureView->height());
}

void MainWindow::applyJpegOptions()
{
    // Setting options that already hold would discard a decoded picture.
    JpegPicture *jpeg = m_ui->pictureView->picture().jpeg();
    if (jpeg && !(jpeg->options() == JpegOptions::pictureView()))
        jpeg->setOptions(JpegOptions::pictureView());
    m_ui->pictureView->setIncrementalDisplay(true);
}

void MainWindow::showDecodingProgress(ProgressStage stage, int percentDone)
{
    if (stage == ProgressStage::Running)
        setWindowTitle(QStringLiteral("%1%").arg(percentDone));
    else
        setWindowTitle(title);
}

void MainWindow::setClientWidth(int width)
{
    if (width == m_clientSize.width())
        return;
    m_clientSize.setWidth(width);
    setFixedSize(m_clientSize);
    centreOnScreen();
}

void MainWindow::setClientHeight(int height)
{
    if (height == m_clientSize.height())
        return;
    m_clientSize.setHeight(height);
    setFixedSize(m_clientSize);
    centreOnScreen();
}

QPoint MainWindow::centredPosition() const
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const int outerWidth = m_clientSize.width() + frame.left() + frame.right();
    const int outerHeight = m_clientSize.height() + frame.top() + frame.bottom();
    // Integer division truncates toward zero; negative results stay.
    return {(screen.width() - outerWidth) / 2, (screen.height() - outerHeight) / 2};
}

void MainWindow::centreOnScreen()
{
    m_firstCentringPending = false;
    move(centredPosition());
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
    // window, which it has done by the first exposure: centre again with it.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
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
    move(qMax(centre.x(), 0), qMax(centre.y(), 0));
}
