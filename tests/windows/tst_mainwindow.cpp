// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"
#include "book/colouringbookwindow.h"
#include "book/palettewindow.h"
#include "child.h"
#include "controls/pictureview.h"
#include "core/errorreport.h"
#include "core/jpegpicture.h"
#include "core/mediapath.h"
#include "core/programerror.h"
#include "dropdacoverride.h"
#include "main/mainwindow.h"
#include "meancolour.h"
#include "messageboxcatcher.h"
#include "programfixture.h"
#include "programtestmain.h"
#include "sound/soundplayer.h"
#include "tonefile.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
#include <sys/stat.h>

namespace {

// Checks how the main window loads, sizes, places and paints pictures, what it reports when a file
// is bad, and how it treats input and its close box while a JPEG decodes. Tests write files into
// the fixture folder and have the window show them, directly or through a key. Errors thrown on
// the way pass through ErrorReport::guard() and end in message boxes, which a MessageBoxCatcher
// created beforehand collects. Decoding, message boxes and the window manager's answers can come
// after the call has returned, so such results are awaited, while what must hold at once is
// compared directly.
QImage colourful(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return image;
}


// A baseline JPEG with a second frame header before its end: libjpeg decodes all
// rows, then stops with a fatal error while reading the markers after the scan.
QByteArray jpegWithDuplicateFrame(const QImage &image)
{
    QByteArray bytes = ProgramFixture::encoded(image, "jpeg");
    const qsizetype sof = bytes.indexOf(QByteArray("\xff\xc0", 2));
    // The length is stored high byte first and counts its own two bytes but not the marker, hence
    // 2 + length below. With three colour components it is 17, so 19 bytes are copied. The casts
    // keep bytes above 0x7F from turning negative.
    const int length = (uchar(bytes[sof + 2]) << 8) | uchar(bytes[sof + 3]);
    const QByteArray frame = bytes.mid(sof, 2 + length);
    // The last two bytes are the end marker; the copy has to stand before it, or the decoder would
    // stop without meeting it.
    bytes.insert(bytes.size() - 2, frame);
    return bytes;
}

// Takes the code from libjpeg's own enumeration in jerror.h, so the expected text follows the
// library the test is built with.
QString jpegError(int code)
{
    return QStringLiteral("JPEG-Fehler #%1.").arg(code);
}

// Input as the window system hands it to a window: queued, to be delivered when
// the program next handles its events.
void postKey(QWindow *window, char key)
{
    const QString text(QLatin1Char{key});
    // postEvent takes ownership of the events, so they are allocated and not deleted here. Events
    // of equal priority keep their order, which the tests of the waiting input rely on.
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, text));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, text));
}

void postClick(QWindow *window, QPoint position)
{
    const QPoint global = window->mapToGlobal(position);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // buttons() describes the state after the event: the left button is down after the press,
        // and none is after the release.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(window, new QMouseEvent(type, position, position, global, Qt::LeftButton,
                                                            buttons, Qt::NoModifier));
    }
}

} // namespace

// init() and cleanup() run around every data row as well, since the tests change the picture, the
// window's place and the remembered key.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startState();
    void showPicture_data();
    void showPicture();
    void unreadableFile();
    void pictureLargerThanTheScreen_data();
    void pictureLargerThanTheScreen();
    void regionsOfAScaledPicture();
    void specialFileNamedAsPicture_data();
    void specialFileNamedAsPicture();
    void samePictureSizeKeepsPlace();
    void emptiedPictureThenValidOne();
    void captionDuringDecoding();
    void rowsShownDuringDecoding();
    void closeBoxDuringDecoding();
    void inputDuringDecodingWaitsItsTurn();
    void errorReportBox();
    void paletteButtonOpensBookAndForgetsKey();

private:
    void writeFile(const QString &name, const QByteArray &bytes);
    QPoint expectedCentre() const;
    PictureView *formView(const QString &name) const { return child<PictureView>(m_fixture.mainWindow(), name); }
    PictureView *pictureView() const { return formView(QStringLiteral("pictureView")); }
    PictureView *bookButton() const { return formView(QStringLiteral("bookButton")); }
    PictureView *animationButton() const { return formView(QStringLiteral("animationButton")); }

    ProgramFixture m_fixture;
};

void TestMainWindow::init()
{
    QVERIFY(m_fixture.start());
}

void TestMainWindow::cleanup()
{
    m_fixture.stop();
}

void TestMainWindow::writeFile(const QString &name, const QByteArray &bytes)
{
    QVERIFY(m_fixture.writeFile(name, bytes));
}

// Centre of the whole screen for the window with its frame. An outer size of 310 by 330 on a
// screen of 1280 by 1024 gives (485, 347). Call it again after each change of size and inside the
// waiting macros, because the frame counts and may be added late.
QPoint TestMainWindow::expectedCentre() const
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QSize outer = m_fixture.mainWindow()->frameGeometry().size();
    return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2};
}

void TestMainWindow::startState()
{
    QVERIFY(m_fixture.mainWindow()->isVisible());
    QVERIFY(!m_fixture.paletteWindow()->isVisible());
    QVERIFY(!m_fixture.colouringBook()->isVisible());
    QCOMPARE(m_fixture.mainWindow()->windowTitle(), QStringLiteral("Purzelbunt"));
    QCOMPARE(m_fixture.mainWindow()->size(), QSize(300, 300));
    // Until the window manager has added its frame both rectangles are equal, and the centre would
    // be worked out from a size that is still going to grow.
    QTRY_VERIFY(m_fixture.mainWindow()->frameGeometry() != m_fixture.mainWindow()->geometry());
    QTRY_COMPARE(m_fixture.mainWindow()->frameGeometry().topLeft(), expectedCentre());

    QCOMPARE(pictureView()->geometry(), QRect(0, 0, 300, 300));
    QCOMPARE(bookButton()->geometry(), QRect(0, 260, 57, 40));
    // The right edge is at 248 + 50 = 298, and the bottom at 252 + 49 = 301, one pixel below the
    // picture.
    QCOMPARE(animationButton()->geometry(), QRect(248, 252, 50, 49));
    QVERIFY(bookButton()->isVisible());
    QVERIFY(animationButton()->isVisible());
    // The buttons lie above the picture and get the mouse where they overlap it.
    QCOMPARE(m_fixture.mainWindow()->childAt(10, 270), bookButton());
    QCOMPARE(m_fixture.mainWindow()->childAt(260, 260), animationButton());

    const Picture &start = pictureView()->picture();
    QCOMPARE(start.kind(), Picture::Kind::Bitmap);
    QCOMPARE(start.bitmap().pixel(75, 75), qRgb(255, 255, 0));
    QCOMPARE(start.bitmap().pixel(0, 0), qRgb(192, 192, 192));
}

void TestMainWindow::showPicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("buttonsVisible");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("messages");

    const int bitmap = int(Picture::Kind::Bitmap);
    const int jpeg = int(Picture::Kind::Jpeg);
    const int none = int(Picture::Kind::None);
    const QSize start(300, 300);
    const QByteArray bmp = ProgramFixture::encoded(colourful(200, 100), "bmp");
    const QByteArray jpg = ProgramFixture::encoded(colourful(640, 480), "jpeg");
    // A copy whose first signature byte is overwritten; the write detaches it, so bmp stays whole
    // for the other rows.
    QByteArray unsigned_ = bmp;
    unsigned_[0] = 'X';

    // A null array means that no file is written at all. The window is asked for b.jpg, finds
    // nothing and keeps everything as it was, buttons included.
    QTest::newRow("missing file") << "a.jpg" << QByteArray() << "b.jpg" << true << start << bitmap << QStringList{};
    QTest::newRow("jpeg") << "a.jpg" << jpg << "a.jpg" << false << QSize(640, 480) << jpeg << QStringList{};
    // The file is A.JPG and the request a.jpg: the lookup must not depend on case.
    QTest::newRow("jpeg by another case") << "A.JPG" << jpg << "a.jpg" << false << QSize(640, 480) << jpeg << QStringList{};
    QTest::newRow("bitmap") << "b.bmp" << bmp << "b.bmp" << true << QSize(200, 100) << bitmap << QStringList{};
    // The content does not fit the name: the picture is emptied without a message, the buttons go
    // as for any JPEG, and the size stays at 300 by 300 instead of the bitmap's 200 by 100.
    QTest::newRow("jpg holding a bitmap") << "a.jpg" << bmp << "a.jpg" << false << start << none << QStringList{};
    QTest::newRow("bmp without signature") << "b.bmp" << unsigned_ << "b.bmp" << true << start << none << QStringList{};
    // Ten bytes still hold the signature but not the whole file header of 14, so this is a read
    // error with a message, unlike the row above, which empties the picture silently.
    QTest::newRow("bmp cut in its file header") << "b.bmp" << bmp.left(10) << "b.bmp" << true << start << bitmap << QStringList{"Stream-Lesefehler."};
    QTest::newRow("bmp cut in its pixels") << "b.bmp" << bmp.left(bmp.size() - 7) << "b.bmp" << true << start << bitmap << QStringList{"Stream-Lesefehler."};
    // QByteArray("") is empty but not null, so here a file of 0 bytes is written, in contrast to
    // the missing file.
    QTest::newRow("bmp of 0 bytes") << "b.bmp" << QByteArray("") << "b.bmp" << true << start << bitmap << QStringList{};
    // The JPEG is taken as the picture first and fails only in the decoder, hence the JPEG kind
    // along with an error.
    QTest::newRow("jpg of 0 bytes") << "a.jpg" << QByteArray("") << "a.jpg" << false << start << jpeg << QStringList{jpegError(JERR_INPUT_EMPTY)};
    // All rows are decoded before the error comes, so the window has the picture's size although a
    // message appears.
    QTest::newRow("damaged jpeg") << "a.jpg" << jpegWithDuplicateFrame(colourful(64, 48)) << "a.jpg" << false << QSize(64, 48) << jpeg << QStringList{jpegError(JERR_SOF_DUPLICATE)};
    // libjpeg treats a premature end as a warning and fills up the rest, so there is no message
    // and the size is the full one.
    QTest::newRow("jpeg cut short") << "a.jpg" << jpg.left(jpg.size() / 2) << "a.jpg" << false << QSize(640, 480) << jpeg << QStringList{};
}

void TestMainWindow::showPicture()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, buttonsVisible);
    QFETCH(QSize, clientSize);
    QFETCH(int, kind);
    QFETCH(QStringList, messages);

    if (!bytes.isNull())
        writeFile(file, bytes);
    // Keeps the picture from before the call, to compare with after a failed load.
    const Picture before = pictureView()->picture();
    MessageBoxCatcher catcher;

    // The guard turns an exception into a message box, as the program does; without it the
    // exception would leave the test function.
    ErrorReport::guard([&] { m_fixture.mainWindow()->showPicture(shown); });

    QCOMPARE(bookButton()->isVisible(), buttonsVisible);
    QCOMPARE(animationButton()->isVisible(), buttonsVisible);
    // The wanted client size has to be right as soon as the call returns; the real size of the
    // window may follow later.
    QCOMPARE(m_fixture.mainWindow()->clientSize(), clientSize);
    QTRY_COMPARE(m_fixture.mainWindow()->size(), clientSize);
    QCOMPARE(int(pictureView()->picture().kind()), kind);
    if (const JpegPicture *decoded = pictureView()->picture().jpeg()) {
        // Decoding that ended in an error counts as decoded too: the JPEG of 0 bytes and the
        // damaged one also have to get here.
        QTRY_VERIFY(decoded->isDecoded());
        QCOMPARE(m_fixture.mainWindow()->windowTitle(), QStringLiteral("Purzelbunt"));
    }
    // The kind alone would not show a half-loaded bitmap, since old and new are both bitmaps; the
    // pixels must be those from before.
    if (!messages.isEmpty() && kind == int(Picture::Kind::Bitmap))
        QCOMPARE(pictureView()->picture().bitmap(), before.bitmap());
    QTRY_COMPARE(catcher.texts(), messages);
    // Rows that stay at 300 by 300 give no reason to place the window anew, so their place is not
    // checked.
    if (clientSize != QSize(300, 300))
        QTRY_COMPARE(m_fixture.mainWindow()->frameGeometry().topLeft(), expectedCentre());
}

void TestMainWindow::unreadableFile()
{
    writeFile("a.jpg", ProgramFixture::encoded(colourful(64, 48), "jpeg"));
    QFile::setPermissions(m_fixture.path("a.jpg"), QFileDevice::Permissions());
    DropDacOverride noOverride;
    QFile probe(m_fixture.path("a.jpg"));
    // Some users may read the file in spite of its permissions; the refusal cannot be provoked
    // then, so the test is skipped.
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("this user can read files without read permission");
    MessageBoxCatcher catcher;

    ErrorReport::guard([&] { m_fixture.mainWindow()->showPicture("a.jpg"); });

    QTRY_COMPARE(catcher.boxes().size(), 1);
    // Only the beginning is compared; the reason that follows is left open.
    QVERIFY(catcher.texts().first().startsWith(
        QStringLiteral("Datei %1 kann nicht geöffnet werden. ").arg(m_fixture.path("a.jpg"))));
    // The buttons are hidden even though the opening fails, while picture and size stay those of
    // the start.
    QVERIFY(!bookButton()->isVisible());
    QCOMPARE(pictureView()->picture().kind(), Picture::Kind::Bitmap);
    QCOMPARE(m_fixture.mainWindow()->size(), QSize(300, 300));
}

void TestMainWindow::pictureLargerThanTheScreen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");

    QTest::newRow("bitmap") << QStringLiteral("big.bmp") << QByteArray("bmp") << QSize(1400, 1124);
    QTest::newRow("photo") << QStringLiteral("big.jpg") << QByteArray("jpeg") << QSize(4000, 3000);
    // Higher than wide, so that on a landscape screen the height sets the limit and not the width.
    QTest::newRow("photo standing") << QStringLiteral("big.jpg") << QByteArray("jpeg") << QSize(1500, 2000);
}

void TestMainWindow::pictureLargerThanTheScreen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    // Smooth, so that the 8-bit palette's dithering averages out over a few pixels.
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 128));
    writeFile(name, ProgramFixture::encoded(picture, format.constData()));
    MainWindow *window = m_fixture.mainWindow();

    window->showPicture(name);

    const QRect area = window->screen()->availableGeometry();
    // The frame has to fit on the screen too, so its margins are taken off before scaling. If 1200
    // by 900 pixels remain, the photo of 4000 by 3000 becomes 1200 by 900 and the standing one of
    // 1500 by 2000 becomes 675 by 900.
    const QSize fitted = size.scaled(area.size().shrunkBy(window->windowHandle()->frameMargins()), Qt::KeepAspectRatio);
    QCOMPARE(window->clientSize(), fitted);
    QTRY_COMPARE(window->size(), fitted);
    // Centred on the area the panels leave.
    const QSize outer = fitted.grownBy(window->windowHandle()->frameMargins());
    QTRY_COMPARE(window->frameGeometry().topLeft(),
                 area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2));
    QVERIFY2(area.contains(window->frameGeometry()), "the title bar and the close box are on the screen");

    // Shown scaled down: the picture's corners and middle where the window's are.
    if (const JpegPicture *jpeg = pictureView()->picture().jpeg()) {
        QTRY_VERIFY(jpeg->isDecoded());
        // Decoded small, at the DCT scale nearest above the shown size.
        const QSize decoded = jpeg->image().size();
        // For a photo 4000 wide shown at 1200, decoding at half size gives 2000 and passes both
        // checks. A quarter gives 1000 and fails this one; the full 4000 fails the next.
        QVERIFY2(decoded.width() >= fitted.width() && decoded.height() >= fitted.height(), "not below the shown size");
        QVERIFY2(decoded.width() < 2 * fitted.width(), "not more than twice the shown size");
    }
    const QImage shown = pictureView()->grab().toImage();
    QCOMPARE(shown.size(), fitted);
    // The fitted size already carries the ratio, rounded to whole pixels; keeping the ratio once
    // more could make the image a pixel smaller than the view.
    const QImage expected = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int w = fitted.width();
    const int h = fitted.height();
    // Red grows with x and green with y, so a picture that is cropped or shifted instead of scaled
    // has the wrong colours in at least one corner.
    for (const QRect cell : {QRect(0, 0, 16, 16), QRect(w - 16, 0, 16, 16), QRect(0, h - 16, 16, 16),
                             QRect(w - 16, h - 16, 16, 16), QRect(w / 2 - 8, h / 2 - 8, 16, 16)}) {
        const QColor a = meanColour(shown, cell);
        const QColor b = meanColour(expected, cell);
        // JPEG's loss and the palette leave a few steps.
        QVERIFY2(qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16,
                 qPrintable(QStringLiteral("at %1,%2: %3 for %4").arg(cell.x()).arg(cell.y()).arg(a.name(), b.name())));
    }
}

void TestMainWindow::regionsOfAScaledPicture()
{
    // Four times the kit's instruments, under the name whose region table applies.
    const QSize size(2560, 1920);
    writeFile("i.jpg", ProgramFixture::encoded(colourful(size.width(), size.height()), "jpeg"));
    for (const char *sound : {"AcGuitar.wav", "Horns.wav"})
        QVERIFY(ToneFile::write(m_fixture.path(sound), {{440, 0.5}}));
    MainWindow *window = m_fixture.mainWindow();
    // Goes through the key and not through showPicture(), because the remembered key is what picks
    // the region table.
    window->onKey('i');
    const QSize shown = pictureView()->size();
    // On a screen that shows the picture in full size, both readings of the press would agree and
    // the test would prove nothing.
    QVERIFY(shown.width() < size.width());

    // The picture's (500, 100) lies in the acoustic guitar's region; the view's
    // (500, 100) scaled down lies in the horns' region of the picture unscaled.
    const QPoint press(500 * shown.width() / size.width(), 100 * shown.height() / size.height());
    // In a view of 1280 by 960 the press is at (250, 50); only a program that scales it back by
    // 2560 / 1280 = 2 finds the region at (500, 100).
    QTest::mouseClick(pictureView(), Qt::LeftButton, {}, press);

    QCOMPARE(m_fixture.soundPlayer()->fileName(), m_fixture.path("AcGuitar.wav"));
}

void TestMainWindow::specialFileNamedAsPicture_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("link to a device") << QStringLiteral("device");
}

void TestMainWindow::specialFileNamedAsPicture()
{
    QFETCH(QString, kind);
    const QString path = m_fixture.path("a.jpg");
    // The mode lets the owner read and write, so a refusal comes from the kind of file and not
    // from its permissions.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    MessageBoxCatcher catcher;

    // Returns at once, without waiting for a writer or reading on forever.
    ErrorReport::guard([&] { m_fixture.mainWindow()->onKey('a'); });

    // The lookup may skip a name that is no regular file; when it lets one
    // through, the opening refuses it.
    for (const QString &text : catcher.texts())
        QCOMPARE(text, QStringLiteral("Datei %1 kann nicht geöffnet werden. Keine gewöhnliche Datei.").arg(path));
    // Whether the lookup skipped the name or the opening refused it, the start picture is still
    // there.
    QCOMPARE(pictureView()->picture().kind(), Picture::Kind::Bitmap);
    QCOMPARE(m_fixture.mainWindow()->clientSize(), QSize(300, 300));
}

void TestMainWindow::samePictureSizeKeepsPlace()
{
    writeFile("a.bmp", ProgramFixture::encoded(colourful(400, 200), "bmp"));
    // The same size with other content: the top left pixel is black in a.bmp, but (0, 253, 199)
    // here, the colour of the bottom row, so the check below proves that the new picture was
    // loaded.
    writeFile("b.bmp", ProgramFixture::encoded(colourful(400, 200).mirrored(), "bmp"));
    writeFile("c.bmp", ProgramFixture::encoded(colourful(401, 200), "bmp"));
    m_fixture.mainWindow()->showPicture("a.bmp");
    // The first placement must have settled, or it could still arrive after the move below and
    // undo it.
    QTRY_COMPARE(m_fixture.mainWindow()->frameGeometry().topLeft(), expectedCentre());

    // A window the user has put elsewhere stays there. The window manager answers
    // placements late, so the check is of the place the program asks for, read
    // before any answer can arrive.
    const QPoint dragged = expectedCentre() + QPoint(-50, 30);
    m_fixture.mainWindow()->move(dragged);
    QCOMPARE(m_fixture.mainWindow()->frameGeometry().topLeft(), dragged);
    m_fixture.mainWindow()->showPicture("b.bmp");
    QCOMPARE(pictureView()->picture().bitmap().pixel(0, 0), colourful(400, 200).mirrored().pixel(0, 0));
    QCOMPARE(m_fixture.mainWindow()->frameGeometry().topLeft(), dragged);

    // One pixel more in width is already a new size, and the window is centred again.
    m_fixture.mainWindow()->showPicture("c.bmp");
    QTRY_COMPARE(m_fixture.mainWindow()->frameGeometry().topLeft(), expectedCentre());
}

void TestMainWindow::emptiedPictureThenValidOne()
{
    writeFile("x.jpg", ProgramFixture::encoded(colourful(50, 50), "bmp"));
    writeFile("y.jpg", ProgramFixture::encoded(colourful(320, 240), "jpeg"));
    m_fixture.mainWindow()->showPicture("x.jpg");
    QCOMPARE(pictureView()->picture().kind(), Picture::Kind::None);
    // The view keeps its size when it is emptied; it does not take on the file's 50 by 50.
    QCOMPARE(pictureView()->size(), QSize(300, 300));

    m_fixture.mainWindow()->showPicture("y.jpg");
    QCOMPARE(pictureView()->picture().kind(), Picture::Kind::Jpeg);
    QCOMPARE(pictureView()->size(), QSize(320, 240));
    QTRY_COMPARE(m_fixture.mainWindow()->size(), QSize(320, 240));
    QTRY_VERIFY(pictureView()->picture().jpeg()->isDecoded());
    QCOMPARE(pictureView()->picture().jpeg()->image().size(), QSize(320, 240));
}

void TestMainWindow::captionDuringDecoding()
{
    QStringList titles;
    connect(m_fixture.mainWindow(), &QWidget::windowTitleChanged, this, [&](const QString &title) { titles << title; });
    // The signal comes only when the title changes. Starting leaves the program name in place and
    // adds nothing, so four calls give three titles.
    m_fixture.mainWindow()->showDecodingProgress(ProgressStage::Starting, 0);
    m_fixture.mainWindow()->showDecodingProgress(ProgressStage::Running, 42);
    m_fixture.mainWindow()->showDecodingProgress(ProgressStage::Running, 100);
    m_fixture.mainWindow()->showDecodingProgress(ProgressStage::Ending, 0);
    QCOMPARE(titles, (QStringList{"42%", "100%", "Purzelbunt"}));
}

void TestMainWindow::rowsShownDuringDecoding()
{
    // A repaint while the picture decodes draws the rows decoded so far: at the
    // Ending report, all of them, in the colours of the decoder's colour map.
    writeFile("a.jpg", ProgramFixture::encoded(colourful(320, 240), "jpeg"));
    QImage shown;
    QImage decoded;
    connect(pictureView(), &PictureView::decodingProgress, this, [&](ProgressStage stage, int) {
        const JpegPicture *jpeg = pictureView()->picture().jpeg();
        // Ending is reported before the picture counts as decoded, so this grab takes the path
        // that paints an unfinished picture.
        if (stage == ProgressStage::Ending && !jpeg->isDecoded()) {
            // The grabbed pixmap and the decoder's image may differ in format; bringing both to
            // RGB32 leaves only the colours to compare.
            shown = pictureView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            decoded = jpeg->image().convertToFormat(QImage::Format_RGB32);
        }
    });

    m_fixture.mainWindow()->showPicture("a.jpg");
    QTRY_VERIFY(!shown.isNull());
    QCOMPARE(shown, decoded);
}

void TestMainWindow::closeBoxDuringDecoding()
{
    // The window answers its close box while a picture decodes: the decoding stops
    // at once, a key typed before the close is not acted on, and the picture
    // decodes anew when the window is shown again.
    writeFile("a.jpg", ProgramFixture::encoded(colourful(640, 480), "jpeg"));
    MainWindow *window = m_fixture.mainWindow();
    QList<int> endings;
    connect(pictureView(), &PictureView::decodingProgress, this, [&](ProgressStage stage, int percent) {
        if (stage == ProgressStage::Starting) {
            // The key is queued ahead of the close, so a program that worked through its queue in
            // order would act on it first.
            postKey(window->windowHandle(), 'b');
            QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
        } else if (stage == ProgressStage::Ending) {
            endings << percent;
        }
    });

    window->showPicture("a.jpg");
    QTRY_COMPARE(endings.size(), 1);
    // An Ending at 0 marks a decoding that was broken off; a finished one ends at 100.
    QCOMPARE(endings, QList<int>{0});
    QVERIFY(!window->isVisible());
    // The same object is asked again after show(): the picture stays in the view and is decoded
    // anew in place, not loaded a second time.
    const JpegPicture *jpeg = pictureView()->picture().jpeg();
    QVERIFY(!jpeg->isDecoded());
    QCOMPARE(window->windowTitle(), QStringLiteral("Purzelbunt"));
    QCOMPARE(window->lastKey(), quint8(0));

    // Otherwise the Starting of the second decoding would post another close and break it off
    // again.
    disconnect(pictureView(), &PictureView::decodingProgress, this, nullptr);
    window->show();
    QTRY_VERIFY(jpeg->isDecoded());
    QCOMPARE(jpeg->image().size(), QSize(640, 480));
}

void TestMainWindow::inputDuringDecodingWaitsItsTurn()
{
    // Keys and clicks that come while a picture decodes are acted on after the
    // decoding, in the order they came.
    writeFile("a.jpg", ProgramFixture::encoded(colourful(640, 480), "jpeg"));
    MainWindow *window = m_fixture.mainWindow();
    QStringList log;
    connect(pictureView(), &PictureView::decodingProgress, this, [&](ProgressStage stage, int percent) {
        if (stage == ProgressStage::Starting) {
            postKey(window->windowHandle(), 'b');
            postClick(window->windowHandle(), QPoint(100, 100));
            postKey(window->windowHandle(), 'c');
        } else if (stage == ProgressStage::Ending) {
            log << QStringLiteral("end %1, last key %2").arg(percent).arg(window->lastKey());
        }
    });
    connect(pictureView(), &PictureView::pressed, this,
            [&] { log << QStringLiteral("press, last key %1").arg(QChar(window->lastKey())); });

    window->showPicture("a.jpg");
    // "c" is the last input posted, so once it is remembered, the click and the "b" before it have
    // been handled.
    QTRY_COMPARE(window->lastKey(), quint8('c'));
    // The remembered key is still 0 at the end of the decoding, so nothing was acted on early. The
    // press then finds "b" and not yet "c", which proves the order.
    QCOMPARE(log, (QStringList{"end 100, last key 0", "press, last key b"}));
}

void TestMainWindow::errorReportBox()
{
    MessageBoxCatcher catcher;
    bool nextEventHandled = false;
    // Thrown from a timer, the error arises inside the event loop, as it would in a running
    // program.
    QTimer::singleShot(0, m_fixture.mainWindow(), [] {
        ErrorReport::guard([] { throw ReadError(); });
    });
    // Due right after the failing timer: when it fires, the loop has gone on in spite of the
    // report.
    QTimer::singleShot(0, m_fixture.mainWindow(), [&] { nextEventHandled = true; });

    QTRY_COMPARE(catcher.boxes().size(), 1);
    const MessageBoxCatcher::Box box = catcher.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Purzelbunt"));
    QCOMPARE(box.text, QStringLiteral("Stream-Lesefehler."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QTRY_VERIFY(nextEventHandled);
    QVERIFY(m_fixture.mainWindow()->isVisible());
}

void TestMainWindow::paletteButtonOpensBookAndForgetsKey()
{
    // Leaves a remembered key, so that the 0 below shows that the button cleared it.
    m_fixture.mainWindow()->onKey('a');
    QTest::mouseClick(bookButton(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(m_fixture.paletteWindow()->isVisible());
    QVERIFY(m_fixture.colouringBook()->isVisible());
    QCOMPARE(m_fixture.mainWindow()->lastKey(), quint8(0));
    // The book must have the focus first; otherwise the main window might still be active, and
    // activating it would bring no change that hides the book.
    QTRY_VERIFY(m_fixture.colouringBook()->isActiveWindow());

    // The focus coming back to the main window puts the book away.
    m_fixture.mainWindow()->activateWindow();
    QTRY_VERIFY(!m_fixture.colouringBook()->isVisible());
    QVERIFY(!m_fixture.paletteWindow()->isVisible());
    QVERIFY(m_fixture.mainWindow()->isVisible());
}

PURZELBUNT_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
