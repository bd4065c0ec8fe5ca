// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"
#include "book/colouringbookwindow.h"
#include "book/palettewindow.h"
#include "book/colourswatch.h"
#include "child.h"
#include "controls/pictureview.h"
#include "core/mediapath.h"
#include "desktopprobe.h"
#include "heldspacebar.h"
#include "main/mainwindow.h"
#include "messageboxcatcher.h"
#include "programfixture.h"
#include "programtestmain.h"
#include "x11windows.h"
#include "xtestinput.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the program through its own windows on an X display and checks the colouring book: how it
// opens and closes together with its palette, how pages load and how areas are filled. Before each
// test init() writes nine generated pages into a new folder; a test may replace or delete them and
// only then calls startProgram(), since page 1 is read at the start. openBook() follows where a
// test needs shown, active windows. Input is either a Qt event sent straight to a widget or real X
// input through m_input, which also involves the focus and the window manager. Results are
// compared with freshly drawn images.
constexpr int timeout = 10000;
// QRgb keeps red in the higher byte, TColor in the lowest: the red here is 0xFFFF0000, while the
// tests pass TColor 0x0000FF to get it.
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb red = qRgb(255, 0, 0);

// A line drawing: a black vertical line at x = 200 parts the left area from the
// right one.
QImage drawing(QSize size, QRgb left, QRgb right)
{
    // Format_RGB32 reads back with full alpha, so its pixels compare equal to qRgb() values.
    QImage image(size, QImage::Format_RGB32);
    // The line runs from the top row to the bottom one, so a fill cannot get around its ends. At a
    // width of 300 it leaves 200 columns on the left and 99 on the right.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < 200 ? left : x == 200 ? black : right);
    return image;
}

// Page n of the fixture folder; the right areas tell the pages apart.
QImage page(int n)
{
    // Only blue goes down: page 1 has (255, 255, 254) on the right, page 9 (255, 255, 246). No
    // right area is pure white, and comparing whole images tells which page was loaded.
    return drawing(QSize(460, 460), white, qRgb(255, 255, 255 - n));
}

// The file stays in memory so that a test can damage it before writing, as pageFailures_data()
// does by cutting it in half.
QByteArray bmp(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    // QVERIFY returns without a value and so does not fit a function with a result; a fixture that
    // cannot be encoded ends the whole run instead.
    if (!writer.write(image))
        qFatal("cannot write fixture: %s", qPrintable(writer.errorString()));
    return bytes;
}

// The names are in capitals; pageButtons() has one row that stores a page in small letters
// instead.
QString pageFile(int n)
{
    return QStringLiteral("MB%1.BMP").arg(n);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and takes the rows of a test
// from the slot of the same name with _data. init() and cleanup() surround every row, so no row
// sees the files or the colouring of another.
class TestColouringBook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startState();
    void window();
    void buttons_data();
    void buttons();
    void pageDrawnUnscaled();
    void fill_data();
    void fill();
    void fillWithoutPage_data();
    void fillWithoutPage();
    void pageButtons_data();
    void pageButtons();
    void pageFailures_data();
    void pageFailures();
    void pageFailureAtStart();
    void closing_data();
    void closing();
    void otherKeys_data();
    void otherKeys();
    void realKeysOnTheBook();
    void heldSpaceBar_data();
    void heldSpaceBar();
    void minimisedBookOpensNormal_data();
    void minimisedBookOpensNormal();
    void closingHiddenBookClosesPalette_data();
    void closingHiddenBookClosesPalette();
    void colouringSurvivesHiding();

private:
    // The widgets of the book and its palette, by the names their forms give them.
    PictureView *bookView(const QString &name) const { return child<PictureView>(m_fixture.colouringBook(), name); }
    PictureView *pageView() const { return bookView(QStringLiteral("page")); }
    // Numbers run from 1 to 9, as in the names of the page files.
    PictureView *pageButton(int number) const { return bookView(QStringLiteral("pageButton%1").arg(number)); }
    PictureView *closeButton() const { return bookView(QStringLiteral("closeButton")); }
    ColourSwatch *swatch(int number) const
    {
        return child<ColourSwatch>(m_fixture.paletteWindow(), QStringLiteral("swatch%1").arg(number));
    }
    void writeFile(const QString &name, const QByteArray &bytes);
    void startProgram();
    void openBook();
    // The reference leads to what the page view holds now. A test that compares across a later
    // click takes a copy first, or it would compare the page with itself.
    const QImage &shownPage() const { return pageView()->picture().bitmap(); }
    void release(const QPoint &at, Qt::MouseButton button = Qt::LeftButton);

    XTestInput m_input;
    // Created in initTestCase() rather than with the object, because it must wait for the check
    // that there is an X display.
    std::unique_ptr<DesktopProbe> m_probe;
    ProgramFixture m_fixture;
};

void TestColouringBook::initTestCase()
{
    // A skip in initTestCase() skips all the tests of the class, so none of them has to check for
    // the display again.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !m_input.isValid())
        QSKIP("needs an X display with the XTEST extension");
    // Grabbed pixels and X positions are compared with widget coordinates, which agree only at one
    // device pixel per unit. At a ratio of 2, a grab of the 460-pixel page area would be 920
    // pixels wide.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    m_probe = std::make_unique<DesktopProbe>(QString());
    QVERIFY(m_probe->isValid());
}

void TestColouringBook::init()
{
    // The folder comes first, as the pages are written into it. The program is not started here,
    // so that a test can still change page 1.
    QVERIFY(m_fixture.useNewFolder());
    for (int n = 1; n <= 9; ++n)
        writeFile(pageFile(n), bmp(page(n)));
}

// Qt Test calls this after a failed test too, so a program left running by an early return is
// still stopped.
void TestColouringBook::cleanup()
{
    m_fixture.stop();
}

void TestColouringBook::writeFile(const QString &name, const QByteArray &bytes)
{
    // By default a failed QVERIFY leaves only the function it stands in. The test that called this
    // helper goes on, though it is already marked as failed; the same holds for startProgram() and
    // openBook().
    QVERIFY(m_fixture.writeFile(name, bytes));
}

void TestColouringBook::startProgram()
{
    QVERIFY(m_fixture.startProgram());
}

// Needs a started program, and opens the book through the main window as the user would.
void TestColouringBook::openBook()
{
    m_fixture.mainWindow()->openColouringBook();
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture.paletteWindow()));
    // Real keys go to the active window, so a test may type only once the book has become active.
    // The palette must be exposed first because some tests click on it right away.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.colouringBook()->isActiveWindow(), timeout);
}

// A press and release of `button` at the page point `at`.
void TestColouringBook::release(const QPoint &at, Qt::MouseButton button)
{
    // Both events go straight to the widget, so this works on a hidden book as well; startState()
    // uses it without opening the book.
    QTest::mousePress(pageView(), button, {}, at);
    QTest::mouseRelease(pageView(), button, {}, at);
}

void TestColouringBook::startState()
{
    startProgram();
    QVERIFY(!m_fixture.colouringBook()->isVisible());
    QVERIFY(!m_fixture.paletteWindow()->isVisible());
    QCOMPARE(m_fixture.colouringBook()->currentColour(), TColor(0xFFFFFF));
    // Page 1 is loaded at the start, before the book has ever been opened.
    QCOMPARE(shownPage(), page(1));

    // A fill with the first current colour, white, changes nothing visible.
    release(QPoint(50, 50));
    QCOMPARE(shownPage(), page(1));
}

void TestColouringBook::window()
{
    startProgram();
    const Qt::WindowFlags flags = m_fixture.colouringBook()->windowFlags();
    // The bit of Qt::Window (0x1) is also part of Qt::Dialog (0x3) and other types. Comparing the
    // whole masked type rules those out, which testing for the one flag would not.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    // This hint turns off Qt's default title bar hints, so the title bar gets only what is asked
    // for by name.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowStaysOnTopHint, Qt::FramelessWindowHint})
        QVERIFY(!flags.testFlag(hint));
    QCOMPARE(m_fixture.colouringBook()->windowTitle(), QString());

    openBook();
    // The title bar shows nothing: not the application's name, nor what a
    // window manager shows for a window without a name (openbox: "Unnamed
    // Window", which it puts into _NET_WM_VISIBLE_NAME, the name it shows).
    const WId book = m_fixture.colouringBook()->winId();
    // A missing property becomes "(none)" and fails: both names must be set, and be blank.
    // Trimming lets a name made of spaces pass.
    for (const char *name : {"_NET_WM_NAME", "WM_NAME"})
        QCOMPARE(X11Windows::textProperty(book, name).value_or("(none)").trimmed(), QByteArray());
    // The window manager sets its property in its own time, so it must have caught up before the
    // property is read. Unlike the two names above, this one may be missing, as not every window
    // manager sets it.
    QVERIFY(m_probe->syncWithWindowManager());
    QCOMPARE(X11Windows::textProperty(book, "_NET_WM_VISIBLE_NAME").value_or(QByteArray()).trimmed(), QByteArray());
    // The page area of 460 by 460 and above it the row of buttons, 48 high.
    QCOMPARE(m_fixture.colouringBook()->size(), QSize(460, 508));
    QCOMPARE(m_fixture.colouringBook()->minimumSize(), m_fixture.colouringBook()->maximumSize());
    // The stored place is that of the frame, title bar included.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.colouringBook()->frameGeometry().topLeft(), QPoint(87, 43), timeout);
    // The two tops differ only if the window manager really drew a title bar. Without one, the
    // check above could not tell the place of the frame from that of its content.
    QVERIFY(m_fixture.colouringBook()->geometry().top() > m_fixture.colouringBook()->frameGeometry().top());
}

void TestColouringBook::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("picture");

    QTest::newRow("page") << "page" << QRect(0, 48, 460, 460) << QString();
    for (int n = 1; n <= 9; ++n) {
        // Nine buttons of 46 pixels end at x = 413, and the close button fills 414 to 459, so the
        // row is exactly as wide as the page below it.
        QTest::addRow("pageButton%d", n)
            << QStringLiteral("pageButton%1").arg(n) << QRect(46 * (n - 1), 0, 46, 48)
            << QStringLiteral(":/pictures/thumb%1.bmp").arg(n);
    }
    QTest::newRow("close") << "closeButton" << QRect(414, 0, 46, 48)
                           << QStringLiteral(":/pictures/purzelbunt.ico");
}

void TestColouringBook::buttons()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, picture);

    startProgram();
    auto *image = m_fixture.colouringBook()->findChild<PictureView *>(name);
    QVERIFY(image);
    QCOMPARE(image->geometry(), geometry);
    // The widget must also be the topmost one at its centre, or clicks there would go to another.
    QCOMPARE(m_fixture.colouringBook()->childAt(geometry.center()), image);
    if (picture.isEmpty())
        return;

    // The picture sits centred: a 48-pixel thumbnail loses one column on each
    // side, the 32-pixel icon keeps a margin all round.
    const QImage source = QImage(picture).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image->picture().width(), source.width());
    const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // For a thumbnail this is ((46 - 48) / 2, (48 - 48) / 2) = (-1, 0), for the icon ((46 - 32) /
    // 2, (48 - 32) / 2) = (7, 8).
    const QPoint origin((geometry.width() - source.width()) / 2,
                        (geometry.height() - source.height()) / 2);
    // The points are in the picture's own coordinates. In a thumbnail, x = 1 and x = 46 land on
    // the button's first and last columns, 0 and 45; for the icon (46, 24) lies outside and is
    // passed over.
    for (const QPoint p : {QPoint(1, 24), QPoint(24, 24), QPoint(46, 24), QPoint(16, 16), QPoint(10, 20)}) {
        if (!source.rect().contains(p) || !QRect(QPoint(), geometry.size()).contains(p + origin))
            continue;
        // Where the picture is not opaque the background shows through, so only opaque pixels can
        // be compared.
        if (qAlpha(source.pixel(p)) == 255)
            QCOMPARE(shown.pixel(p + origin), source.pixel(p));
    }
}

void TestColouringBook::pageDrawnUnscaled()
{
    writeFile(pageFile(1), bmp(drawing(QSize(300, 200), red, white)));
    startProgram();
    openBook();

    // Grabbing the window rather than the page view includes the window's background, while the
    // rectangle makes (0, 0) the corner of the page area.
    const QImage shown = m_fixture.colouringBook()->grab(pageView()->geometry()).toImage();
    // The points lie on the edges of the 300 by 200 page: (299, 199) is its last pixel, and (300,
    // 0) and (0, 200) below are the first ones beside and under it. Any scaling or centring would
    // move them.
    QCOMPARE(shown.pixel(0, 0), red);
    QCOMPARE(shown.pixel(200, 199), black);
    QCOMPARE(shown.pixel(299, 199), white);
    // Where the page leaves the area free, the window's button-face colour shows.
    const QRgb face = m_fixture.colouringBook()->palette().color(QPalette::Button).rgb();
    QCOMPARE(shown.pixel(300, 0), face);
    QCOMPARE(shown.pixel(0, 200), face);
    QCOMPARE(shown.pixel(459, 459), face);
}

void TestColouringBook::fill_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("leftBefore");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QRgb>("leftAfter");
    QTest::addColumn<QRgb>("rightAfter");

    const QSize full(460, 460);
    const QSize small(300, 200);
    // Red is the lowest byte of a TColor, so 0x0000FF is red and not blue.
    const TColor redColour = 0x0000FF;
    const TColor whiteColour = 0xFFFFFF;
    const int left = Qt::LeftButton;
    const QPoint inLeft(50, 50);

    QTest::newRow("left area") << full << white << redColour << left << inLeft << inLeft << red << white;
    QTest::newRow("right area") << full << white << redColour << left << QPoint(300, 400) << QPoint(300, 400) << white << red;
    QTest::newRow("right button") << full << white << redColour << int(Qt::RightButton) << inLeft << inLeft << red << white;
    QTest::newRow("middle button") << full << white << redColour << int(Qt::MiddleButton) << inLeft << inLeft << red << white;
    // The place of the release decides, not that of the press: pressed in the left area and
    // released at x = 300, the right area turns red.
    QTest::newRow("released on another area") << full << white << redColour << left << inLeft << QPoint(300, 50) << white << red;
    // The line itself takes no colour, and a release on it leaves both areas as they were.
    QTest::newRow("black line") << full << white << redColour << left << QPoint(200, 50) << QPoint(200, 50) << white << white;
    // Filling an area with the colour it already has must come to an end and change nothing.
    QTest::newRow("the area's own colour") << full << red << redColour << left << inLeft << inLeft << red << white;
    QTest::newRow("coloured area back to white") << full << red << whiteColour << left << inLeft << inLeft << white << white;
    QTest::newRow("page corner") << full << white << redColour << left << QPoint(0, 459) << QPoint(0, 459) << red << white;
    QTest::newRow("last page pixel") << full << white << redColour << left << QPoint(459, 459) << QPoint(459, 459) << white << red;
    // The release is still inside the 460-pixel page view but beyond the 300 columns of the page,
    // so there is nothing to fill.
    QTest::newRow("beside a small page") << small << white << redColour << left << QPoint(350, 100) << QPoint(350, 100) << white << white;
    QTest::newRow("below a small page") << small << white << redColour << left << QPoint(50, 300) << QPoint(50, 300) << white << white;
    // The view gets this release although it lies outside, because the press was inside; it must
    // colour nothing.
    QTest::newRow("released left of the page") << full << white << redColour << left << inLeft << QPoint(-5, 50) << white << white;
    QTest::newRow("released below the page") << full << white << redColour << left << inLeft << QPoint(50, 465) << white << white;
    // Shown at half its size: the press at (150, 50) is the page's (300, 100), right of the line.
    QTest::newRow("a page twice the area's size") << QSize(920, 920) << white << redColour << left << QPoint(150, 50)
                                                   << QPoint(150, 50) << white << red;
}

void TestColouringBook::fill()
{
    QFETCH(QSize, size);
    QFETCH(QRgb, leftBefore);
    QFETCH(TColor, colour);
    QFETCH(int, button);
    QFETCH(QPoint, press);
    // This local point hides the member function release() for the rest of the test.
    QFETCH(QPoint, release);
    QFETCH(QRgb, leftAfter);
    QFETCH(QRgb, rightAfter);

    writeFile(pageFile(1), bmp(drawing(size, leftBefore, white)));
    startProgram();
    // The colour is set directly, which keeps the palette out of this test.
    m_fixture.colouringBook()->setCurrentColour(colour);

    // Press and release are sent one by one because some rows put them at different points, which
    // the helper release() cannot do.
    QTest::mousePress(pageView(), Qt::MouseButton(button), {}, press);
    QTest::mouseRelease(pageView(), Qt::MouseButton(button), {}, release);

    // Comparing the whole image also shows that the black line is untouched, that the fill did not
    // leak across it and that the page kept its size.
    QCOMPARE(shownPage(), drawing(size, leftAfter, rightAfter));
    QCOMPARE(m_fixture.colouringBook()->currentColour(), colour);
}

void TestColouringBook::fillWithoutPage_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("after");

    QTest::newRow("white") << TColor(0xFFFFFF) << QPoint(10, 10) << white;
    // Released in the corner opposite to the press: without lines the fill covers the whole page.
    QTest::newRow("red") << TColor(0x0000FF) << QPoint(459, 459) << red;
    // The release fills nothing, yet a white page is expected: the blank page appears even when no
    // colour reaches it.
    QTest::newRow("released outside") << TColor(0x0000FF) << QPoint(-1, 10) << white;
}

void TestColouringBook::fillWithoutPage()
{
    QFETCH(TColor, colour);
    QFETCH(QPoint, at);
    QFETCH(QRgb, after);

    // The file must go before the start, when page 1 is read.
    QVERIFY(QFile::remove(m_fixture.path(pageFile(1))));
    startProgram();
    QCOMPARE(pageView()->picture().kind(), Picture::Kind::None);
    m_fixture.colouringBook()->setCurrentColour(colour);

    QTest::mousePress(pageView(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(pageView(), Qt::LeftButton, {}, at);

    QImage expected(460, 460, QImage::Format_RGB32);
    expected.fill(after);
    // Without a page file, the click has turned an empty picture into a bitmap of the full 460 by
    // 460 pixels. The kind is checked first, so that a missing page is told from a wrong colour.
    QCOMPARE(pageView()->picture().kind(), Picture::Kind::Bitmap);
    QCOMPARE(shownPage(), expected);
}

void TestColouringBook::pageButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("stored");

    for (int n = 1; n <= 9; ++n)
        QTest::addRow("pageButton%d", n) << n << pageFile(n);
    // The buttons must find a page whatever the case of its name, also on a file system that tells
    // MB3.BMP from mb3.bmp.
    QTest::newRow("file name in small letters") << 3 << QStringLiteral("mb3.bmp");
}

void TestColouringBook::pageButtons()
{
    QFETCH(int, button);
    QFETCH(QString, stored);

    const int n = button;
    if (stored != pageFile(n)) {
        // The file in capitals must go, or it would be found first and the row would prove
        // nothing.
        QVERIFY(QFile::remove(m_fixture.path(pageFile(n))));
        writeFile(stored, bmp(page(n)));
    }
    startProgram();
    openBook();
    m_fixture.colouringBook()->setCurrentColour(0x0000FF);
    release(QPoint(50, 50));
    // Makes sure that the shown page really was coloured. For button 1 the same page is loaded
    // again, and only the vanished red shows that it was read afresh.
    QCOMPARE(shownPage().pixel(50, 50), red);

    // Every button loads a fresh copy, the one of the page shown included.
    QTest::mouseClick(pageButton(button), Qt::LeftButton, {}, QPoint(23, 24));
    QCOMPARE(shownPage(), page(n));
    QVERIFY(m_fixture.colouringBook()->isVisible());
}

void TestColouringBook::pageFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("messages");

    const QByteArray good = bmp(page(5));
    // A null content stands for no file at all, which is passed over without a message; a damaged
    // file is reported.
    QTest::newRow("missing") << QByteArray() << QStringList{};
    QTest::newRow("not a bitmap") << QByteArray("GIF89a, no bitmap at all") << QStringList{"Bitmap ist ungültig."};
    // The first half keeps the header, so the file passes for a bitmap and fails only while its
    // pixels are read.
    QTest::newRow("cut short") << good.left(good.size() / 2) << QStringList{"Stream-Lesefehler."};
}

void TestColouringBook::pageFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, messages);

    QVERIFY(QFile::remove(m_fixture.path(pageFile(5))));
    if (!content.isNull())
        writeFile(pageFile(5), content);
    startProgram();
    openBook();
    m_fixture.colouringBook()->setCurrentColour(0x0000FF);
    release(QPoint(50, 50));
    // A copy, as the click below could replace the page that shownPage() refers to.
    const QImage coloured = shownPage();
    // The catcher must exist before the click that may bring up a message box.
    MessageBoxCatcher catcher;

    QTest::mouseClick(pageButton(5), Qt::LeftButton, {}, QPoint(23, 24));

    // For the missing file the expected list is empty, and the comparison holds at once if no box
    // came up.
    QTRY_COMPARE_WITH_TIMEOUT(catcher.texts(), messages, timeout);
    for (const MessageBoxCatcher::Box &box : catcher.boxes()) {
        QCOMPARE(box.title, QStringLiteral("Purzelbunt"));
        QCOMPARE(box.icon, QMessageBox::Critical);
    }
    // A page that fails to load leaves the old one in place, together with its colouring.
    QCOMPARE(shownPage(), coloured);
    QCOMPARE(coloured.pixel(50, 50), red);
    // The book goes on: the next page button still works.
    QTest::mouseClick(pageButton(6), Qt::LeftButton, {}, QPoint(23, 24));
    QCOMPARE(shownPage(), page(6));
}

void TestColouringBook::pageFailureAtStart()
{
    writeFile(pageFile(1), QByteArray("GIF89a, no bitmap at all"));
    // Created before the start, or it would miss the report on page 1.
    MessageBoxCatcher catcher;

    // The report shows while the book is being created.
    startProgram();

    QCOMPARE(catcher.texts(), QStringList{"Bitmap ist ungültig."});
    QCOMPARE(catcher.boxes().first().title, QStringLiteral("Purzelbunt"));
    QCOMPARE(pageView()->picture().kind(), Picture::Kind::None);
    QCOMPARE(m_fixture.colouringBook()->currentColour(), TColor(0xFFFFFF));
    QVERIFY(m_fixture.mainWindow()->isVisible());
    QVERIFY(!m_fixture.colouringBook()->isVisible());

    openBook();
    QTest::mouseClick(pageButton(2), Qt::LeftButton, {}, QPoint(23, 24));
    QCOMPARE(shownPage(), page(2));
}

namespace {

// The ways with Real or AltF4 in their names and the close request pass through the X server or
// the window manager; the others are Qt events sent straight to a widget. Whatever the way,
// closing() expects the same end.
enum class Way {
    SpaceOnBook,
    ShiftSpaceOnBook,
    CloseButton,
    SpaceOnPalette,
    RealSpaceOnBook,
    RealClickOnMainWindowFromBook,
    RealClickOnMainWindowFromPalette,
    // The window manager's ways: its close key, and the close request that
    // its close button, a task bar or a pager sends.
    AltF4OnBook,
    AltF4OnPalette,
    CloseRequestToPalette,
};

} // namespace

void TestColouringBook::closing_data()
{
    QTest::addColumn<Way>("way");

    QTest::newRow("space released on the book") << Way::SpaceOnBook;
    QTest::newRow("shift+space released on the book") << Way::ShiftSpaceOnBook;
    QTest::newRow("close button") << Way::CloseButton;
    QTest::newRow("space released on the palette") << Way::SpaceOnPalette;
    QTest::newRow("real space bar on the book") << Way::RealSpaceOnBook;
    QTest::newRow("main window clicked from the book") << Way::RealClickOnMainWindowFromBook;
    QTest::newRow("main window clicked from the palette") << Way::RealClickOnMainWindowFromPalette;
    QTest::newRow("Alt+F4 on the book") << Way::AltF4OnBook;
    QTest::newRow("Alt+F4 on the palette") << Way::AltF4OnPalette;
    QTest::newRow("window manager's close request to the palette") << Way::CloseRequestToPalette;
}

void TestColouringBook::closing()
{
    QFETCH(Way, way);

    startProgram();
    openBook();
    const QPoint onMainWindow = m_fixture.mainWindow()->mapToGlobal(QPoint(150, 100));
    // If the book or the palette covered this point, the click meant for the main window would hit
    // them instead.
    QVERIFY(!m_fixture.colouringBook()->frameGeometry().contains(onMainWindow));
    QVERIFY(!m_fixture.paletteWindow()->frameGeometry().contains(onMainWindow));

    switch (way) {
    case Way::SpaceOnBook:
    case Way::ShiftSpaceOnBook: {
        const Qt::KeyboardModifiers modifiers = way == Way::SpaceOnBook ? Qt::NoModifier : Qt::ShiftModifier;
        // Only a release is sent, without a press before it, so it is the release alone that
        // closes the book, with or without Shift.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, modifiers, QStringLiteral(" "));
        QApplication::sendEvent(m_fixture.colouringBook(), &release);
        break;
    }
    case Way::CloseButton:
        QTest::mouseClick(closeButton(), Qt::LeftButton, {}, QPoint(23, 24));
        break;
    case Way::SpaceOnPalette: {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(m_fixture.paletteWindow(), &release);
        break;
    }
    case Way::RealSpaceOnBook:
        m_input.keyPress(' ');
        m_input.keyRelease(' ');
        break;
    case Way::RealClickOnMainWindowFromBook:
        m_input.click(onMainWindow);
        break;
    case Way::RealClickOnMainWindowFromPalette:
        // Clicking a swatch makes the palette the active window. The wait after it is needed, or
        // the next click could arrive while the book still has the focus.
        m_input.click(m_fixture.paletteWindow()->mapToGlobal(swatch(2)->geometry().center()));
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.paletteWindow()->isActiveWindow(), timeout);
        m_input.click(onMainWindow);
        break;
    case Way::AltF4OnPalette:
        m_input.click(m_fixture.paletteWindow()->mapToGlobal(swatch(2)->geometry().center()));
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.paletteWindow()->isActiveWindow(), timeout);
        // With the palette active, the same keys as for the book now go to the palette.
        [[fallthrough]];
    case Way::AltF4OnBook:
        QVERIFY(m_input.keyDown("Alt_L") && m_input.keyDown("F4"));
        QVERIFY(m_input.keyUp("F4") && m_input.keyUp("Alt_L"));
        break;
    case Way::CloseRequestToPalette:
        // The request names the palette alone, yet the book must close with it.
        m_probe->sendProtocol(quint32(m_fixture.paletteWindow()->winId()), "WM_DELETE_WINDOW");
        break;
    }

    // Real input and the window manager answer later, so all ways wait here. Both windows must be
    // gone and the focus must be back on the main window, not on another program.
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.colouringBook()->isVisible(), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.paletteWindow()->isVisible(), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.mainWindow()->isActiveWindow(), timeout);
    QVERIFY(m_fixture.mainWindow()->isVisible());
}

void TestColouringBook::otherKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");

    // The counterpart to closing(), where the same release without the repeat mark closes the
    // book.
    QTest::newRow("repeated space") << int(Qt::Key_Space) << true;
    QTest::newRow("a") << int(Qt::Key_A) << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("return") << int(Qt::Key_Return) << false;
    QTest::newRow("numbersign") << int(Qt::Key_NumberSign) << false;
}

void TestColouringBook::otherKeys()
{
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);

    startProgram();
    openBook();
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(m_fixture.colouringBook(), &press);
    QApplication::sendEvent(m_fixture.colouringBook(), &release);

    // sendEvent() returns only after the event has been handled, so a book that reacted by closing
    // would already be hidden here.
    QVERIFY(m_fixture.colouringBook()->isVisible());
    QVERIFY(m_fixture.paletteWindow()->isVisible());
}

void TestColouringBook::realKeysOnTheBook()
{
    startProgram();
    openBook();
    const QString title = m_fixture.mainWindow()->windowTitle();

    // Typed into the book, a letter reaches no other window.
    m_input.keyPress('a');
    m_input.keyRelease('a');
    // The space bar also serves as a marker: X delivers keys in order, so once it has closed the
    // book, the letter before it has been handled too.
    m_input.keyPress(' ');
    m_input.keyRelease(' ');
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.colouringBook()->isVisible(), timeout);
    // Zero means that no key arrived; a letter that reached the main window would have left its
    // code here.
    QCOMPARE(m_fixture.mainWindow()->lastKey(), quint8(0));
    QCOMPARE(m_fixture.mainWindow()->windowTitle(), title);
    QVERIFY(!m_fixture.paletteWindow()->isVisible());
}

void TestColouringBook::heldSpaceBar_data()
{
    QTest::addColumn<bool>("onPalette");

    QTest::newRow("on the book") << false;
    QTest::newRow("on the palette") << true;
}

void TestColouringBook::heldSpaceBar()
{
    // The X server repeats a held key; only its real release puts the book
    // and the palette away.
    QFETCH(bool, onPalette);

    startProgram();
    openBook();
    if (onPalette) {
        m_input.click(m_fixture.paletteWindow()->mapToGlobal(swatch(2)->geometry().center()));
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.paletteWindow()->isActiveWindow(), timeout);
    }
    HeldSpaceBar space(m_input);
    // The first press is the key going down, the others are repeats, so the book has had many
    // chances to close too early.
    QVERIFY(space.waitForPresses(20, timeout));
    // Repeats come as presses alone: a release with each would leave it to
    // Qt's guess, which takes one for a real release now and then.
    QCOMPARE(space.releases(), 0);
    QVERIFY(m_fixture.colouringBook()->isVisible());
    QVERIFY(m_fixture.paletteWindow()->isVisible());
    QCOMPARE(m_fixture.mainWindow()->lastKey(), quint8(0));

    space.release();
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.colouringBook()->isVisible(), timeout);
    QVERIFY(!m_fixture.paletteWindow()->isVisible());
    // The release that closes the book must not reach the main window, which becomes active
    // afterwards.
    QCOMPARE(m_fixture.mainWindow()->lastKey(), quint8(0));
}

void TestColouringBook::minimisedBookOpensNormal_data()
{
    QTest::addColumn<QString>("opening");

    QTest::newRow("key #") << "numbersign";
    QTest::newRow("key '") << "apostrophe";
    // Without a key name, the test clicks the book's picture in the main window instead of typing.
    QTest::newRow("palette picture") << QString();
}

void TestColouringBook::minimisedBookOpensNormal()
{
    // A window manager may offer the book a minimise button although it asks
    // for none (openbox does); whatever state it left the book in, the next
    // opening shows it normal and active.
    QFETCH(QString, opening);

    startProgram();
    openBook();
    ColouringBookWindow *book = m_fixture.colouringBook();
    // The book asks for no minimise button, so the probe has the window manager do it.
    m_probe->iconify(quint32(book->winId()));
    // Qt learns of the new state only through an event from X; going on earlier would test a book
    // that is not yet minimised.
    QTRY_VERIFY_WITH_TIMEOUT(book->windowState().testFlag(Qt::WindowMinimized), timeout);
    // Reaching for the main window puts the book away.
    m_input.click(m_fixture.mainWindow()->mapToGlobal(QPoint(150, 100)));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.mainWindow()->isActiveWindow() && !book->isVisible(), timeout);

    if (opening.isEmpty()) {
        const auto *bookButton = child<PictureView>(m_fixture.mainWindow(), QStringLiteral("bookButton"));
        m_input.click(bookButton->mapToGlobal(bookButton->rect().center()));
    } else {
        // The key names are those of X, and the key goes to the main window, which the step above
        // made active.
        QVERIFY(m_input.type(qPrintable(opening)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(book->isActiveWindow(), timeout);
    QVERIFY(!book->windowState().testFlag(Qt::WindowMinimized));
    // Qt's window state is only what Qt believes; viewable is the X server's own answer that the
    // window is mapped.
    QVERIFY(m_probe->isViewable(quint32(book->winId())));
    QVERIFY(m_probe->isViewable(quint32(m_fixture.paletteWindow()->winId())));
}

void TestColouringBook::closingHiddenBookClosesPalette_data()
{
    QTest::addColumn<bool>("closedBefore");

    QTest::newRow("book never shown") << false;
    QTest::newRow("book closed before") << true;
}

void TestColouringBook::closingHiddenBookClosesPalette()
{
    QFETCH(bool, closedBefore);

    startProgram();
    if (closedBefore) {
        openBook();
        QTest::mouseClick(closeButton(), Qt::LeftButton, {}, QPoint(23, 24));
        QVERIFY(!m_fixture.colouringBook()->isVisible());
        // The main window takes the focus back and closes the book once more.
        m_fixture.mainWindow()->activateWindow();
        // Closing once more also hides the palette, so it must be over before the palette is shown
        // below.
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.mainWindow()->isActiveWindow(), timeout);
    }
    // Shown on its own, without openBook(), so that the palette is visible while the book is
    // hidden.
    m_fixture.paletteWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture.paletteWindow()));
    QVERIFY(!m_fixture.colouringBook()->isVisible());

    // The book is hidden already, so closing it brings no hide event; the palette has to go
    // because of the close itself.
    m_fixture.colouringBook()->close();
    QVERIFY(!m_fixture.paletteWindow()->isVisible());
    QVERIFY(!m_fixture.colouringBook()->isVisible());
}

void TestColouringBook::colouringSurvivesHiding()
{
    startProgram();
    openBook();
    const PictureView *colourSetButton =
        child<PictureView>(m_fixture.paletteWindow(), QStringLiteral("colourSetButton"));

    // Everything by real clicks: the second colour set, its brown, a fill.
    m_input.click(m_fixture.paletteWindow()->mapToGlobal(colourSetButton->geometry().center()));
    // The click changes the swatches a little later; clicking the swatch before that would pick a
    // colour of the first set.
    QTRY_COMPARE_WITH_TIMEOUT(swatch(2)->colour(), TColor(0x404080), timeout);
    m_input.click(m_fixture.paletteWindow()->mapToGlobal(swatch(2)->geometry().center()));
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.colouringBook()->currentColour(), TColor(0x404080), timeout);
    const QPoint onPage = pageView()->mapToGlobal(QPoint(50, 400));
    QVERIFY(!m_fixture.paletteWindow()->frameGeometry().contains(onPage));
    m_input.click(onPage);
    // TColor 0x404080 read from its lowest byte: red 0x80 = 128, green 0x40 = 64, blue 0x40 = 64.
    const QRgb brown = qRgb(128, 64, 64);
    QTRY_COMPARE_WITH_TIMEOUT(shownPage().pixel(50, 400), brown, timeout);
    const QImage coloured = shownPage();
    // The right area keeps the (255, 255, 254) of page 1, so only the left one was filled.
    QCOMPARE(coloured, drawing(QSize(460, 460), brown, page(1).pixel(300, 0)));

    m_input.click(m_fixture.mainWindow()->mapToGlobal(QPoint(150, 100)));
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.colouringBook()->isVisible() && !m_fixture.paletteWindow()->isVisible(), timeout);

    // The colouring book key opens it again as it was left.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.mainWindow()->isActiveWindow(), timeout);
    m_input.keyPress('a');
    m_input.keyRelease('a');
    // The letter shows that the main window really receives keys again before the colouring book
    // key is tried.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.mainWindow()->lastKey(), quint8('a'), timeout);
    m_fixture.mainWindow()->onKey('#');
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.colouringBook()->isActiveWindow(), timeout);
    QVERIFY(m_fixture.paletteWindow()->isVisible());
    QCOMPARE(shownPage(), coloured);
    // Checks what is drawn, not only the stored picture compared above.
    QCOMPARE(m_fixture.colouringBook()->grab(pageView()->geometry()).toImage().pixel(50, 400), brown);
    QCOMPARE(m_fixture.colouringBook()->currentColour(), TColor(0x404080));
    QCOMPARE(swatch(6)->colour(), TColor(0xFFFFFF));
}

// The class is defined in this source file and not in a header, so its moc output has to be
// included here for Q_OBJECT to link.
PURZELBUNT_TEST_MAIN(TestColouringBook)
#include "tst_colouringbook.moc"
