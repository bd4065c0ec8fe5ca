/*
 * Runs the main window: typed characters and presses on the picture are turned into pictures,
 * sounds, fills and calls to the program's other windows. A key passes through ResolveKey, whose
 * command is carried out step by step, and the key kept in PuBu::LastKey then decides which region
 * sounds a later press plays. Loading a picture resizes the fixed-size window to it, and a changed
 * size centres the window again. The first showing is centred twice, before the window is mapped
 * and again at its first exposure, unless a resize has already placed it.
 */
#include "main/tform1.h"

#include "ui_tform1.h"

#include "controls/builtinresources.h"
#include "controls/programactivation.h"
#include "core/einvalidgraphic.h"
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
#include "sound/playwave.h"
#include "sound/tmediaplayer.h"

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
    // For "/a.b/c" the last '.' is at 2 and the last '/' at 4, so the result is empty; "/a/c.bmp"
    // gives ".BMP".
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

TForm1::TForm1(QWidget *parent)
    : QWidget(parent), Sound(new TMediaPlayer(this)), m_ui(std::make_unique<Ui::TForm1>())
{
    InitBuiltinResources();
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The size set up by the form is the starting value that setClientWidth and setClientHeight
    // compare against.
    m_clientSize = size();
    setFixedSize(m_clientSize);

    // FormCreate
    m_ui->Image1->OnProgress = [this](ProgressStage stage, int percentDone, bool, const QRect &) {
        ProgressUpdate(stage, percentDone);
    };
    PuBu::FillIndex = 0;

    m_ui->Image1->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
        FormMouseDown(button, x, y);
    };
    m_ui->Image2->OnClick = [this] { Image2Click(); };
    m_ui->Image3->OnClick = [this] { Image3Click(); };
    m_activation = new ProgramActivation(this, [this] { FormActivate(); });
}

// Defaulted here, where Ui::TForm1 is a complete type, as the unique_ptr needs it to delete the
// form.
TForm1::~TForm1() = default;

void TForm1::FormActivate()
{
    // Null until setSecondaryWindows has been called; the window also works without the others.
    if (!m_windows)
        return;
    m_windows->ClosePalette();
    m_windows->CloseMalbuch();
}

void TForm1::PlayWave(const QString &name)
{
    ::PlayWave(*Sound, name);
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (const std::optional<quint8> key = KeyboardMapping::characterCode(*event))
        ErrorReport::guard([&] { FormKeyPress(*key); });
}

void TForm1::FormKeyPress(quint8 Key)
{
    const KeyCommand command = ResolveKey(Key, PuBu::LastKey);
    if (command.Ignored)
        return;
    // Stored before the steps below, so that ClearLastKey can still reset it and a press on the
    // new picture finds the new key.
    PuBu::LastKey = Key;
    if (command.ShowButtons) {
        m_ui->Image2->show();
        m_ui->Image3->show();
    }
    if (command.OpenBook && m_windows) {
        m_windows->ShowPalette();
        m_windows->ShowMalbuch();
    }
    if (command.ClearLastKey)
        PuBu::LastKey = 0;
    if (!command.PictureName.isEmpty())
        ShowPicture(command.PictureName);
    if (!command.SoundName.isEmpty())
        PlayWave(command.SoundName);
}

void TForm1::FormMouseDown(Qt::MouseButton, int X, int Y)
{
    if (m_ui->Image1->picture().kind() != Picture::Kind::Jpeg) {
        // The fill starts at a fixed point inside the smiley's face; where the
        // press was plays no part in it.
        FloodFill(m_ui->Image1->Canvas(), QPoint(75, 75), TColorToRgb(FillColors[PuBu::FillIndex]));
        m_ui->Image1->changed();
        // Steps through 0 to 7 and wraps: 3 becomes 4, while 7 would become 8 and so returns to 0.
        PuBu::FillIndex = PuBu::FillIndex + 1 > 7 ? 0 : PuBu::FillIndex + 1;
    }
    for (const QString &name : RegionSounds(PuBu::LastKey, X, Y))
        PlayWave(name);
}

void TForm1::Image2Click()
{
    if (m_windows) {
        m_windows->ShowPalette();
        m_windows->ShowMalbuch();
    }
    PuBu::LastKey = 0;
}

void TForm1::Image3Click()
{
    if (m_windows)
        m_windows->ShowAniFormModal();
    // Reached only after the modal window has closed, so the old key is still remembered while it
    // is open.
    PuBu::LastKey = 0;
}

void TForm1::ShowPicture(const QString &name)
{
    const QString path = MediaPath(name);
    if (path.isEmpty())
        return;
    // The buttons go before the file is decoded, so they stay hidden even if the decoder rejects
    // the picture.
    if (upperExtension(path) != QLatin1String(".BMP")) {
        m_ui->Image2->hide();
        m_ui->Image3->hide();
    }
    try {
        m_ui->Image1->setPicture(Picture::fromFile(path));
    } catch (const EInvalidGraphic &) {
        m_ui->Image1->setPicture(Picture());
    }
    SetJPEGOptions();
    // Each call centres the window only if its side changed, so a picture of the same size leaves
    // the window where the user moved it.
    setClientWidth(m_ui->Image1->width());
    setClientHeight(m_ui->Image1->height());
}

void TForm1::SetJPEGOptions()
{
    // Setting options that already hold would discard a decoded picture.
    JpegPicture *jpeg = m_ui->Image1->picture().jpeg();
    if (jpeg && !(jpeg->options() == JpegOptions::pictureView()))
        jpeg->setOptions(JpegOptions::pictureView());
    m_ui->Image1->setIncrementalDisplay(true);
}

void TForm1::ProgressUpdate(ProgressStage stage, int percentDone)
{
    if (stage == ProgressStage::Running)
        setWindowTitle(QStringLiteral("%1%").arg(percentDone));
    else
        setWindowTitle(title);
}

void TForm1::setClientWidth(int width)
{
    if (width == m_clientSize.width())
        return;
    m_clientSize.setWidth(width);
    setFixedSize(m_clientSize);
    FormResize();
}

void TForm1::setClientHeight(int height)
{
    if (height == m_clientSize.height())
        return;
    m_clientSize.setHeight(height);
    setFixedSize(m_clientSize);
    FormResize();
}

// Centres the outer frame, not just the client area. On a 1920 x 1080 screen, a 640 x 480 client
// with margins of 4 left, right and bottom and 24 on top is 648 x 508 outside, giving (636, 286).
// Without a native window the margins count as 0.
QPoint TForm1::centredPosition() const
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const int outerWidth = m_clientSize.width() + frame.left() + frame.right();
    const int outerHeight = m_clientSize.height() + frame.top() + frame.bottom();
    // Integer division truncates toward zero; negative results stay.
    return {(screen.width() - outerWidth) / 2, (screen.height() - outerHeight) / 2};
}

void TForm1::FormResize()
{
    // A resize counts as the first centring: setVisible and eventFilter then leave the position
    // alone.
    m_firstCentringPending = false;
    move(centredPosition());
}

void TForm1::setVisible(bool visible)
{
    // The first showing centres the window, negative coordinates replaced by 0.
    // Placed before the window is mapped, the position counts for the outer frame.
    if (visible && m_firstCentringPending && !isVisible())
        placeCentredOnScreen();
    QWidget::setVisible(visible);
    // The native window is sure to exist only after the base call has shown the widget, hence the
    // second check of the flag here.
    if (visible && m_firstCentringPending && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // The frame's size is known only once the window manager has framed the
    // window, which it has done by the first exposure: centre again with it.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        // Removed at the first exposure, so later ones never move a window the user has placed.
        windowHandle()->removeEventFilter(this);
        if (m_firstCentringPending) {
            m_firstCentringPending = false;
            placeCentredOnScreen();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::placeCentredOnScreen()
{
    const QPoint centre = centredPosition();
    // A centre of (-100, 286) becomes (0, 286), which keeps the left and top edges on the screen;
    // FormResize applies no such limit.
    move(qMax(centre.x(), 0), qMax(centre.y(), 0));
}
