// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"
#include "book/shapedbackground.h"
#include "book/colouringbookwindow.h"
#include "book/palettewindow.h"
#include "book/colourswatch.h"
#include "child.h"
#include "controls/pictureview.h"
#include "core/errorreport.h"
#include "core/mediapath.h"
#include "main/mainwindow.h"
#include "programfixture.h"
#include "programtestmain.h"
#include "x11windows.h"
#include "xtestinput.h"

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// Upper bound in milliseconds for the waits on the X server and the window manager. The waiting
// macros poll and go on as soon as their condition holds, so the full time is spent only when a
// check fails.
constexpr int timeout = 10000;
// qRgb() sets the alpha byte to 0xFF, so comparisons with picture pixels mask both sides with
// RGB_MASK first.
const QRgb cream = qRgb(245, 242, 204);

// Points of the palette window, in its own coordinates.
const QPoint background(100, 75);
// Lies in the gap of the window mask: the runs of row 79 leave out x 150 to 192 and those of row
// 90 leave out x 148 to 197.
const QPoint thumbHole(170, 85);
// Inside the button's rectangle (96, 80, 39 x 28), at (9, 10) in the button's own coordinates.
const QPoint colourSetButton(105, 90);

// Every press that reaches a window of the test's process: the window and the
// point on the screen. Windows get a press before their widgets, once.
class WindowPresses : public QObject {
public:
    // A filter on the application object sees events before their receivers do. It ends with this
    // object, so a local recorder holds just the presses that arrive during its lifetime.
    WindowPresses() { qApp->installEventFilter(this); }

    QList<QPair<const QWindow *, QPoint>> presses;

protected:
    // Returning false lets each press travel on, so recording does not change what the click does.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // isWindowType() is true for QWindow objects and false for widgets, which is what makes
        // the static_cast below valid and keeps one press from being listed again for the widget
        // it reaches.
        if (watched->isWindowType() && event->type() == QEvent::MouseButtonPress)
            presses.append({static_cast<const QWindow *>(watched),
                            static_cast<QMouseEvent *>(event)->globalPosition().toPoint()});
        return false;
    }
};

using Ranges = QList<QPair<int, int>>;

// The runs of row `y` of `region` within the palette's width, each as left
// inclusive and right exclusive.
Ranges rowRuns(const QRegion &region, int y)
{
    // A second value of -1 marks a run that is still open. With x 132 to 147 in the region, x =
    // 132 appends {132, -1} and x = 148 closes it to {132, 148}.
    Ranges runs;
    // Goes one step past the last column: x = 275 counts as outside, which closes a run that
    // touches the right edge.
    for (int x = 0; x <= 275; ++x) {
        const bool in = x < 275 && region.contains(QPoint(x, y));
        if (in && (runs.isEmpty() || runs.last().second != -1))
            runs.append({x, -1});
        else if (!in && !runs.isEmpty() && runs.last().second == -1)
            runs.last().second = x;
    }
    return runs;
}

} // namespace

// Tests the palette window on a real X display. Qt Test calls init() and cleanup() around each
// test function and each data row, so every row starts with a newly started program. Tests of
// widget logic send events straight to the widgets; those about shape, dragging, focus and
// stacking call openBook() first and mostly drive the pointer and keyboard through XTEST. A test
// that counts presses or releases must call watch() after init() has run, because init() clears
// the counters and the watched pointers.
class TestPalette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void window();
    void swatches_data();
    void swatches();
    void shape_data();
    void shape();
    void shapeFollowsBackground();
    void storedShape_data();
    void storedShape();
    void shapeOnScreen_data();
    void shapeOnScreen();
    void picking_data();
    void picking();
    void swapKeepsCurrentColour();
    void colourSetClicks_data();
    void colourSetClicks();
    void drag_data();
    void drag();
    void tapLeavesPaletteInPlace();
    void keys_data();
    void keys();
    void realSpaceClosesBoth();
    void stacking();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The palette's widgets, by the names its form gives them; swatches count from 1.
    ShapedBackground *backgroundWidget() const
    {
        return child<ShapedBackground>(m_fixture.paletteWindow(), QStringLiteral("background"));
    }
    PictureView *colourSetButtonWidget() const
    {
        return child<PictureView>(m_fixture.paletteWindow(), QStringLiteral("colourSetButton"));
    }
    // Counts from 1, whereas the index columns of the data tables count from 0 and go through
    // allSwatches().
    ColourSwatch *swatch(int number) const
    {
        return child<ColourSwatch>(m_fixture.paletteWindow(), QStringLiteral("swatch%1").arg(number));
    }
    void watch();
    bool pressOnBackground(XTestInput::Button button);
    bool dragByBackground(QPoint step);
    void openBook();
    QList<ColourSwatch *> allSwatches() const;

    // Shared by the whole run; initTestCase() checks that it is usable before any test sends input
    // through it.
    XTestInput m_input;
    // Presses on the background and releases on the colour-set button, counted
    // once watch() has been called.
    const QObject *m_background = nullptr;
    // Held as a plain QObject pointer because the filter needs the address alone to tell the
    // watched controls apart.
    const QObject *m_colourSetButton = nullptr;
    int m_backgroundPresses = 0;
    int m_colourSetReleases = 0;
    // Started and stopped around each test, so widgets are looked up through it when needed and
    // not kept from one test to the next.
    ProgramFixture m_fixture;
};

// A skip here skips the whole class, since no test may run without its preconditions.
void TestPalette::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !m_input.isValid())
        QSKIP("needs an X display with the XTEST extension");
    // Positions given to and read from the X server are compared directly with Qt's coordinates
    // and fixed pixel sizes. That holds only while one Qt unit is one device pixel.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
}

// The counters go back to zero because some tests compare them with absolute numbers:
// tapLeavesPaletteInPlace() expects exactly 1 press, and colourSetClicks() expects i + 1 releases.
void TestPalette::init()
{
    m_background = nullptr;
    m_colourSetButton = nullptr;
    m_backgroundPresses = 0;
    m_colourSetReleases = 0;
    QVERIFY(m_fixture.start());
}

// Qt Test also runs this after a test that has failed and returned early, so the next start() does
// not meet a program still running.
void TestPalette::cleanup()
{
    m_fixture.stop();
}

// Opens the book the way the main window does, then waits for two separate things: the palette
// being shown, so that points can be mapped and clicked, and the book having the focus. Tests that
// send keys to the palette must therefore activate it themselves or click it.
void TestPalette::openBook()
{
    m_fixture.mainWindow()->openColouringBook();
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture.paletteWindow()));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.colouringBook()->isActiveWindow(), timeout);
}

// Position 0 holds swatch1 and position 7 holds swatch8, matching the index columns.
QList<ColourSwatch *> TestPalette::allSwatches() const
{
    QList<ColourSwatch *> swatches;
    for (int number = 1; number <= 8; ++number)
        swatches.append(swatch(number));
    return swatches;
}

void TestPalette::window()
{
    // The book fills with white until a swatch is pressed.
    QCOMPARE(m_fixture.colouringBook()->currentColour(), TColor(0xFFFFFF));
    const Qt::WindowFlags flags = m_fixture.paletteWindow()->windowFlags();
    // Window types share bits, so the type is masked out and compared as a whole; testing for the
    // Tool bits alone could not rule out another type that contains them.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(m_fixture.paletteWindow()->windowTitle(), QStringLiteral("Palette"));

    openBook();
    QCOMPARE(m_fixture.paletteWindow()->size(), QSize(275, 192));
    // Equal minimum and maximum sizes mean the user cannot resize the palette.
    QCOMPARE(m_fixture.paletteWindow()->minimumSize(), m_fixture.paletteWindow()->maximumSize());
    // Retried because the window manager places the window asynchronously. The frame has the same
    // 275 x 192 as the window itself, so no decoration has been added.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.paletteWindow()->frameGeometry(), QRect(517, 108, 275, 192), timeout);

    QCOMPARE(backgroundWidget()->geometry(), QRect(0, 0, 275, 192));
    const QImage &picture = backgroundWidget()->picture().bitmap();
    QCOMPARE(picture.size(), QSize(275, 192));
    QCOMPARE(colourSetButtonWidget()->geometry(), QRect(96, 80, 39, 28));
    QCOMPARE(colourSetButtonWidget()->picture().bitmap().size(), QSize(39, 28));

    // The hand shows over the background only; the swatches and the button lie
    // on top of it, in this order.
    QCOMPARE(backgroundWidget()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(swatch(1)->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(colourSetButtonWidget()->cursor().shape(), Qt::ArrowCursor);
    // childAt() returns the topmost child at a point, so these two lines check the stacking of the
    // overlapping widgets as well as their places.
    QCOMPARE(m_fixture.paletteWindow()->childAt(background), backgroundWidget());
    QCOMPARE(m_fixture.paletteWindow()->childAt(colourSetButton), colourSetButtonWidget());

    // The background is drawn unscaled from the top-left corner.
    const QImage shown = m_fixture.paletteWindow()->grab().toImage();
    // (0, 0) lies outside the window's mask, whose top row starts at x = 132. It can still be
    // compared because grab() renders the widget without applying the mask.
    for (const QPoint p : {QPoint(0, 0), QPoint(140, 2), background, QPoint(137, 189)})
        QCOMPARE(shown.pixel(p), picture.pixel(p));
}

// Geometry is in palette coordinates. The eight colours within a set all differ, and no colour
// occurs in both sets, so a colour read back identifies both the swatch and the set.
void TestPalette::swatches_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<TColor>("set1");
    QTest::addColumn<TColor>("set2");

    QTest::newRow("swatch1") << 0 << QRect(136, 8, 57, 49) << TColor(0xFFFF00) << TColor(0x800080);
    QTest::newRow("swatch2") << 1 << QRect(16, 104, 65, 49) << TColor(0x0000FF) << TColor(0x404080);
    QTest::newRow("swatch3") << 2 << QRect(72, 16, 57, 49) << TColor(0xFF0000) << TColor(0x804000);
    QTest::newRow("swatch4") << 3 << QRect(16, 48, 57, 49) << TColor(0xFF00FF) << TColor(0x8000FF);
    QTest::newRow("swatch5") << 4 << QRect(144, 128, 57, 49) << TColor(0x00FF00) << TColor(0x008000);
    QTest::newRow("swatch6") << 5 << QRect(80, 128, 57, 49) << TColor(0x00FFFF) << TColor(0xFFFFFF);
    QTest::newRow("swatch7") << 6 << QRect(200, 112, 57, 49) << TColor(0x000080) << TColor(0x0080FF);
    QTest::newRow("swatch8") << 7 << QRect(200, 32, 57, 41) << TColor(0x808080) << TColor(0xC0C0C0);
}

void TestPalette::swatches()
{
    QFETCH(int, index);
    QFETCH(QRect, geometry);
    QFETCH(TColor, set1);
    QFETCH(TColor, set2);
    ColourSwatch *shape = allSwatches().at(index);

    QCOMPARE(shape->geometry(), geometry);
    QCOMPARE(shape->colour(), set1);
    // Drawn as a filled ellipse without outline: the centre in the brush colour,
    // the rectangle's corners showing what lies below.
    const QImage shown = m_fixture.paletteWindow()->grab(geometry).toImage();
    // For a 57 x 49 swatch this is (28, 24). The check at y = 2 in the same column then shows that
    // the ellipse reaches nearly to the top of its rectangle.
    const QPoint centre(geometry.width() / 2, geometry.height() / 2);
    QCOMPARE(shown.pixel(centre), toRgb(set1));
    QCOMPARE(shown.pixel(centre.x(), 2), toRgb(set1));
    for (const QPoint corner : {QPoint(0, 0), QPoint(geometry.width() - 1, geometry.height() - 1)})
        QVERIFY(shown.pixel(corner) != toRgb(set1));

    // The event goes directly to the widget, so the real pointer plays no part and the book need
    // not be open. The first click shows the second set, and the one further down brings the first
    // set back.
    QTest::mouseClick(colourSetButtonWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(shape->colour(), set2);
    QCOMPARE(m_fixture.paletteWindow()->grab(geometry).toImage().pixel(centre), toRgb(set2));
    QTest::mouseClick(colourSetButtonWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(shape->colour(), set1);
}

// Each row of the table names one pixel row of the mask and its runs, right end exclusive. In row
// 79 the gap from 150 to 192 is the thumb hole and the one from 231 to 238 is the notch; by row 90
// the notch has no cream to its right any more.
void TestPalette::shape_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Ranges>("runs");

    QTest::newRow("top row") << 0 << Ranges{{132, 148}};
    QTest::newRow("top of the thumb hole") << 72 << Ranges{{6, 164}, {179, 273}};
    QTest::newRow("thumb hole and notch") << 79 << Ranges{{4, 150}, {193, 231}, {239, 267}};
    QTest::newRow("notch open to the edge") << 90 << Ranges{{2, 148}, {198, 222}};
    QTest::newRow("below the thumb hole") << 106 << Ranges{{1, 225}};
    QTest::newRow("bottom row") << 190 << Ranges{{112, 145}};
    QTest::newRow("white row below the palette") << 191 << Ranges{};
}

void TestPalette::shape()
{
    QFETCH(int, row);
    QFETCH(Ranges, runs);

    const QRegion mask = m_fixture.paletteWindow()->mask();
    // A QRect built from two points includes both of them, so this is x 1 to 273 and y 0 to 190:
    // 273 x 191 pixels within the 275 x 192 window.
    QCOMPARE(mask.boundingRect(), QRect(QPoint(1, 0), QPoint(273, 190)));
    // The rectangles of a QRegion do not overlap, so the sum of their areas is the number of
    // pixels in the mask. The total also catches changes in rows that the table does not sample.
    qint64 pixels = 0;
    for (const QRect &r : mask)
        pixels += qint64(r.width()) * r.height();
    QCOMPARE(pixels, qint64(39242));
    QCOMPARE(rowRuns(mask, row), runs);
}

// Rebuilds the expected runs from the picture, row by row, and compares them with the mask. A
// cream run from x = 131 to 147 opens as {132, -1} and is closed to {132, 148}, the top row listed
// in shape_data(). Whoever changes the background picture has to change the stored shape with it.
void TestPalette::shapeFollowsBackground()
{
    // The shape is the cream of the background picture less the leftmost pixel
    // of every run, so the picture's one-pixel left rim never shows.
    const QImage picture = backgroundWidget()->picture().bitmap();
    const QRegion mask = m_fixture.paletteWindow()->mask();
    for (int y = 0; y < picture.height(); ++y) {
        Ranges expected;
        for (int x = 0; x < picture.width(); ++x) {
            // Drops the alpha byte. The check that follows allows two colours only, so that "not
            // cream" can be read as white in the rest of the loop.
            const QRgb pixel = picture.pixel(x, y) & RGB_MASK;
            QVERIFY2(pixel == (cream & RGB_MASK) || pixel == (qRgb(255, 255, 255) & RGB_MASK),
                     qPrintable(QStringLiteral("a third colour at %1, %2").arg(x).arg(y)));
            // A run starts at a cream pixel with no cream pixel to its left; column 0 counts as
            // having none. The picture's edges are tested first, so no pixel outside it is read.
            const bool starts = pixel == (cream & RGB_MASK)
                && (x == 0 || (picture.pixel(x - 1, y) & RGB_MASK) != (cream & RGB_MASK));
            if (starts)
                expected.append({x + 1, -1});
            const bool ends = pixel == (cream & RGB_MASK)
                && (x + 1 == picture.width() || (picture.pixel(x + 1, y) & RGB_MASK) != (cream & RGB_MASK));
            if (ends)
                expected.last().second = x + 1;
        }
        // A cream run one pixel wide loses its only pixel: at x = 50 it becomes {51, 51}. The mask
        // has nothing there, so such empty runs must go before the comparison.
        expected.removeIf([](const QPair<int, int> &run) { return run.first == run.second; });
        QCOMPARE(rowRuns(mask, y), expected);
    }
}

// Separates two ways of ending up without a shape: four zero bytes give none silently, while
// damaged data gives none and one error report.
void TestPalette::storedShape_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("shaped");
    QTest::addColumn<bool>("reported");

    QFile builtIn(QStringLiteral(":/shapes/paletteshape.bin"));
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    const QByteArray palette = builtIn.readAll();
    QByteArray damaged = palette;
    damaged[12] = char(damaged[12] + 1); // one rectangle more than stored

    QTest::newRow("the palette's shape") << palette << true << false;
    QTest::newRow("length 0") << QByteArray(4, '\0') << false << false;
    QTest::newRow("damaged") << damaged << false << true;
}

void TestPalette::storedShape()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, shaped);
    QFETCH(bool, reported);

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("shape.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
    // Closed first so that the buffered bytes are in the file before setShapeResource() reads it
    // by name.
    file.close();
    QStringList reports;
    // The lambda refers to the local list, so the previous presenter must be back before the list
    // goes away. That happens ahead of the first check after loading, because a failing check
    // returns from the function at once.
    const ErrorReport::Presenter previous =
        ErrorReport::setPresenter([&](const QString &text) { reports << text; });

    // A form with a shape set first, so that a later one must also clear it.
    QWidget form;
    // Declared after its parent, so it is destroyed first and takes itself off the form's list of
    // children; the form then does not try to delete an object on the stack.
    ShapedBackground coolForm(&form);
    coolForm.setShapeResource(QStringLiteral(":/shapes/paletteshape.bin"));
    coolForm.setShapeResource(file.fileName());
    ErrorReport::setPresenter(previous);

    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // An empty mask means the form has no shape. For the two rows that expect none, this shows
    // that the shape set first has been removed and not left in place.
    QCOMPARE(!form.mask().isEmpty(), shaped);
    if (shaped)
        QCOMPARE(form.mask(), m_fixture.paletteWindow()->mask());
    QCOMPARE(reports.size(), reported ? 1 : 0);

    // It covers the form's client area whatever its size.
    form.resize(120, 80);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(coolForm.geometry(), QRect(0, 0, 120, 80));
}

void TestPalette::shapeOnScreen_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("onPalette");
    QTest::addColumn<TColor>("picked");

    // The colour set before the click, used by no swatch in either set. Finding it unchanged
    // afterwards means that nothing was picked.
    const TColor none = 0x123456;
    QTest::newRow("thumb hole") << thumbHole << false << none;
    QTest::newRow("notch") << QPoint(250, 90) << false << none;
    QTest::newRow("white corner") << QPoint(3, 3) << false << none;
    QTest::newRow("leftmost cream pixel") << QPoint(0, 106) << false << none;
    QTest::newRow("background") << background << true << none;
    QTest::newRow("swatch") << QPoint(164, 32) << true << TColor(0xFFFF00);
    // swatch1 starts at (136, 8), so this is its local point (2, 2): outside the drawn ellipse but
    // inside the widget, which takes the press all the same.
    QTest::newRow("swatch corner outside the ellipse") << QPoint(138, 10) << true << TColor(0xFFFF00);
}

// Checks one point at three levels: Qt's mask, Qt's own hit test and the X server's choice of
// window for a real click. The three are updated at different times, hence the waits before the
// click is sent.
void TestPalette::shapeOnScreen()
{
    QFETCH(QPoint, point);
    QFETCH(bool, onPalette);
    QFETCH(TColor, picked);

    openBook();
    QCOMPARE(m_fixture.paletteWindow()->mask().contains(point), onPalette);
    // A window of another kind right below the palette, to take what passes it.
    QWidget below;
    below.setWindowFlag(Qt::FramelessWindowHint);
    // Ten pixels larger than the palette on every side, so each tested point that the palette lets
    // through lands on this window.
    below.setGeometry(m_fixture.paletteWindow()->frameGeometry().adjusted(-10, -10, 10, 10));
    below.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below));
    // Finding the lower window through the thumb hole shows that it really is the next one beneath
    // the palette there.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::widgetAt(m_fixture.paletteWindow()->mapToGlobal(thumbHole)),
                              &below, timeout);

    const QPoint screenPoint = m_fixture.paletteWindow()->mapToGlobal(point);
    QWidget *hit = QApplication::widgetAt(screenPoint);
    QCOMPARE(hit && hit->window() == m_fixture.paletteWindow(), onPalette);

    // A real right-button click there goes to the palette or, through it, to
    // the window below. It goes where the X server finds windows, which may
    // lag behind what Qt has asked of it.
    const QWindow *expected = onPalette ? m_fixture.paletteWindow()->windowHandle() : below.windowHandle();
    QTRY_COMPARE_WITH_TIMEOUT(X11Windows::windowAt(screenPoint), quintptr(expected->winId()), timeout);
    m_fixture.colouringBook()->setCurrentColour(0x123456);
    // Created after the waiting is done, so that it records this click alone.
    WindowPresses recorder;
    m_input.click(screenPoint, XTestInput::Right);
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.presses.isEmpty(), timeout);
    // The whole list is compared, so a press delivered to both windows, or to the right window at
    // another point, fails as well.
    const QList<QPair<const QWindow *, QPoint>> only {{expected, screenPoint}};
    QCOMPARE(recorder.presses, only);
    QCOMPARE(m_fixture.colouringBook()->currentColour(), picked);
    QCOMPARE(m_fixture.paletteWindow()->pos(), QPoint(517, 108));
}

// Points are in the swatch's own coordinates. The corners of a 57 x 49 swatch run from (0, 0) to
// (56, 48), all outside the ellipse, and the buttons vary because each of the three must pick.
void TestPalette::picking_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("point");

    QTest::newRow("swatch1, left, centre") << 0 << int(Qt::LeftButton) << QPoint(28, 24);
    QTest::newRow("swatch2, right, centre") << 1 << int(Qt::RightButton) << QPoint(32, 24);
    QTest::newRow("swatch3, middle, centre") << 2 << int(Qt::MiddleButton) << QPoint(28, 24);
    QTest::newRow("swatch4, left, top-left corner") << 3 << int(Qt::LeftButton) << QPoint(0, 0);
    QTest::newRow("swatch5, right, bottom-right corner") << 4 << int(Qt::RightButton) << QPoint(56, 48);
    QTest::newRow("swatch6, left, top-right corner") << 5 << int(Qt::LeftButton) << QPoint(56, 0);
    QTest::newRow("swatch7, left, bottom-left corner") << 6 << int(Qt::LeftButton) << QPoint(0, 48);
    QTest::newRow("swatch8, middle, centre") << 7 << int(Qt::MiddleButton) << QPoint(28, 20);
}

void TestPalette::picking()
{
    QFETCH(int, index);
    QFETCH(int, button);
    QFETCH(QPoint, point);
    ColourSwatch *shape = allSwatches().at(index);
    const auto mouseButton = Qt::MouseButton(button);

    // The second pass repeats the checks after a swap, so a swatch has to hand over the colour it
    // shows now and not the one it started with.
    for (bool secondSet : {false, true}) {
        if (secondSet)
            m_fixture.paletteWindow()->swapColourSet();
        const TColor colour = shape->colour();
        // Set before the press and again before the release, so that each event's effect on the
        // current colour can be seen separately.
        m_fixture.colouringBook()->setCurrentColour(0x123456);
        QTest::mousePress(shape, mouseButton, {}, point);
        QCOMPARE(m_fixture.colouringBook()->currentColour(), colour);
        // The release does nothing; only the press picks.
        m_fixture.colouringBook()->setCurrentColour(0x123456);
        QTest::mouseRelease(shape, mouseButton, {}, point);
        QCOMPARE(m_fixture.colouringBook()->currentColour(), TColor(0x123456));
        // Exactly one swatch may show the picked colour; otherwise the check after the press could
        // not tell which swatch had supplied it.
        for (ColourSwatch *other : allSwatches())
            QCOMPARE(other->colour() == colour, other == shape);
    }
}

// The book keeps the colour it was given at the press. Swapping the set changes what swatch2 shows
// but not what the book fills with.
void TestPalette::swapKeepsCurrentColour()
{
    QTest::mousePress(swatch(2), Qt::LeftButton, {}, QPoint(30, 20));
    QCOMPARE(m_fixture.colouringBook()->currentColour(), TColor(0x0000FF));
    QTest::mouseClick(colourSetButtonWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(swatch(2)->colour(), TColor(0x404080));
    QCOMPARE(m_fixture.colouringBook()->currentColour(), TColor(0x0000FF));
}

// A double click swaps once and a triple click twice, which brings back the first set. Two clicks
// at separate places also swap twice.
void TestPalette::colourSetClicks_data()
{
    QTest::addColumn<QList<QPoint>>("clicks");
    QTest::addColumn<bool>("secondSet");

    // Two presses farther apart than the double-click distance are two clicks.
    const QPoint here = colourSetButton;
    // This is (125, 102), or (29, 22) within the 39 x 28 button, so the second click still hits
    // it.
    const QPoint there = colourSetButton + QPoint(20, 12);
    QTest::newRow("one click") << QList<QPoint>{here} << true;
    QTest::newRow("double click") << QList<QPoint>{here, here} << true;
    QTest::newRow("two single clicks") << QList<QPoint>{here, there} << false;
    QTest::newRow("triple click") << QList<QPoint>{here, here, here} << false;
}

void TestPalette::colourSetClicks()
{
    QFETCH(QList<QPoint>, clicks);
    QFETCH(bool, secondSet);

    openBook();
    watch();
    m_fixture.colouringBook()->setCurrentColour(0x123456);
    // A click that is followed by another at the same point is not waited for, so the pair stays
    // quick enough to be a double click. With {here, here} the first round only sends, and the
    // second waits for 2 releases.
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        m_input.click(m_fixture.paletteWindow()->mapToGlobal(clicks[i]));
        // Qt gives a release the pointer position of a motion that follows it
        // too closely; a user's hand is not that quick. The presses of a
        // double click need no motion in between.
        if (i + 1 == clicks.size() || clicks[i + 1] != clicks[i])
            QTRY_COMPARE_WITH_TIMEOUT(m_colourSetReleases, int(i) + 1, timeout);
    }
    // A right press on swatch8 after the clicks shows when they have all arrived.
    m_input.click(m_fixture.paletteWindow()->mapToGlobal(swatch(8)->geometry().center()), XTestInput::Right);
    // X delivers input in order, so once this press has changed the colour, the clicks sent before
    // it have been handled too.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.colouringBook()->currentColour() != 0x123456, timeout);

    QCOMPARE(swatch(6)->colour(), secondSet ? TColor(0xFFFFFF) : TColor(0x00FFFF));
    QCOMPARE(swatch(1)->colour(), secondSet ? TColor(0x800080) : TColor(0xFFFF00));
    QCOMPARE(m_fixture.colouringBook()->currentColour(), secondSet ? TColor(0xC0C0C0) : TColor(0x808080));
}

// Only the left button moves the palette: "left twice" ends at (120, 80), while the rows that
// begin with another button end just one step away.
void TestPalette::drag_data()
{
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QPoint>("moved");

    const int left = XTestInput::Left;
    const QPoint step(60, 40);
    QTest::newRow("left") << QList<int>{left} << step;
    QTest::newRow("left twice") << QList<int>{left, left} << step * 2;
    QTest::newRow("right, then left") << QList<int>{int(XTestInput::Right), left} << step;
    QTest::newRow("middle, then left") << QList<int>{int(XTestInput::Middle), left} << step;
}

// A quick second press at the same place arrives as MouseButtonDblClick and is not counted as a
// press, whereas its release is counted like any other. The event is passed on in either case.
bool TestPalette::eventFilter(QObject *watched, QEvent *event)
{
    // Only compares: the watched controls may be on their way out.
    if (watched == m_background && event->type() == QEvent::MouseButtonPress)
        ++m_backgroundPresses;
    if (watched == m_colourSetButton && event->type() == QEvent::MouseButtonRelease)
        ++m_colourSetReleases;
    return QObject::eventFilter(watched, event);
}

// Call it after the program has started and before the input to be counted. Without it the
// counters stay at 0, and pressOnBackground() would run into its timeout.
void TestPalette::watch()
{
    m_background = backgroundWidget();
    m_colourSetButton = colourSetButtonWidget();
    backgroundWidget()->installEventFilter(this);
    colourSetButtonWidget()->installEventFilter(this);
}

// Returns once the program has received the press, not merely once it was sent. The button is
// still down then, and releasing it is the caller's task.
bool TestPalette::pressOnBackground(XTestInput::Button button)
{
    const int before = m_backgroundPresses;
    m_input.moveTo(m_fixture.paletteWindow()->mapToGlobal(background));
    m_input.press(button);
    return QTest::qWaitFor([&] { return m_backgroundPresses > before; }, timeout);
}

bool TestPalette::dragByBackground(QPoint step)
{
    const QPoint grab = m_fixture.paletteWindow()->mapToGlobal(background);
    // Worked out before the press, while the window is at rest. It relies on pos() being up to
    // date, so a caller that drags twice must let Qt catch up in between.
    const QPoint target = m_fixture.paletteWindow()->pos() + step;
    if (!pressOnBackground(XTestInput::Left))
        return false;
    // Half way first: the first motion past the drag distance starts the drag.
    m_input.moveTo(grab + step / 2);
    m_input.moveTo(grab + step);
    // Watched on the X server: the window is where the window manager put it.
    const bool followed = QTest::qWaitFor(
        [&] { return X11Windows::windowOrigin(m_fixture.paletteWindow()->winId()) == target; }, timeout);
    // Released after the wait whether or not the window followed, so that no later step starts
    // with the button held.
    m_input.release(XTestInput::Left);
    return followed;
}

void TestPalette::drag()
{
    QFETCH(QList<int>, buttons);
    QFETCH(QPoint, moved);

    openBook();
    watch();
    const QPoint start = m_fixture.paletteWindow()->pos();
    const QPoint step(60, 40);
    for (int button : buttons) {
        if (button == XTestInput::Left) {
            const QPoint from = m_fixture.paletteWindow()->pos();
            QVERIFY(dragByBackground(step));
            // dragByBackground() has seen the move on the X server, but Qt learns of it later
            // through an event. The next drag computes its target from pos(), so it must not start
            // earlier.
            QTRY_COMPARE_WITH_TIMEOUT(m_fixture.paletteWindow()->pos(), from + step, timeout);
        } else {
            // The same motion with another button. It is not checked on the spot; had it moved the
            // palette, the final position would be off by one more step.
            const QPoint grab = m_fixture.paletteWindow()->mapToGlobal(background);
            QVERIFY(pressOnBackground(XTestInput::Button(button)));
            m_input.moveTo(grab + step / 2);
            m_input.moveTo(grab + step);
            m_input.release(XTestInput::Button(button));
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.paletteWindow()->pos(), start + moved, timeout);
    QCOMPARE(m_fixture.paletteWindow()->size(), QSize(275, 192));

    // The place survives putting the book away and opening it again.
    m_fixture.mainWindow()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.paletteWindow()->isVisible() && !m_fixture.colouringBook()->isVisible(), timeout);
    openBook();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.paletteWindow()->frameGeometry().topLeft(), start + moved, timeout);
    // So does the shape: the thumb hole is no part of the window shown again.
    QCOMPARE(QApplication::widgetAt(m_fixture.paletteWindow()->mapToGlobal(background)),
             static_cast<QWidget *>(backgroundWidget()));
    // Another window or none at all may lie under the hole, so a null result is accepted.
    QWidget *inHole = QApplication::widgetAt(m_fixture.paletteWindow()->mapToGlobal(thumbHole));
    QVERIFY(!inHole || inHole->window() != m_fixture.paletteWindow());
}

void TestPalette::tapLeavesPaletteInPlace()
{
    openBook();
    watch();
    const WId palette = m_fixture.paletteWindow()->winId();
    // Read from the X server, as at the end of the test, so that a move Qt has not yet heard of
    // would still be noticed.
    const QPoint origin = X11Windows::windowOrigin(palette);
    const QPoint grab = m_fixture.paletteWindow()->mapToGlobal(background);

    // Press and release back to back, as a touchpad's tap sends them.
    m_input.click(grab);
    QTRY_COMPARE_WITH_TIMEOUT(m_backgroundPresses, 1, timeout);
    // A palette stuck to the pointer would follow this motion.
    m_input.moveTo(grab + QPoint(80, 60));
    // A right press on a swatch reaches the program only when no move holds
    // the pointer; it also shows that the motion has been dealt with.
    m_fixture.colouringBook()->setCurrentColour(0x123456);
    m_input.click(m_fixture.paletteWindow()->mapToGlobal(swatch(8)->geometry().center()), XTestInput::Right);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.colouringBook()->currentColour() != 0x123456, timeout);
    QCOMPARE(X11Windows::windowOrigin(palette), origin);

    // The keyboard still reaches the program: space puts palette and book away.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.paletteWindow()->isActiveWindow(), timeout);
    // XTEST keys go to whichever window has the focus, which is why the palette must be active
    // before they are sent.
    m_input.keyPress(' ');
    m_input.keyRelease(' ');
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.paletteWindow()->isVisible(), timeout);
    QVERIFY(!m_fixture.colouringBook()->isVisible());
}

// Space closes whatever modifiers are held, but an auto-repeated release does not, so holding the
// key down cannot close the windows by itself.
void TestPalette::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("closes");

    QTest::newRow("space") << int(Qt::Key_Space) << 0 << false << true;
    QTest::newRow("shift+space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false << true;
    QTest::newRow("ctrl+alt+space") << int(Qt::Key_Space) << int(Qt::ControlModifier | Qt::AltModifier) << false << true;
    QTest::newRow("repeated space") << int(Qt::Key_Space) << 0 << true << false;
    QTest::newRow("a") << int(Qt::Key_A) << 0 << false << false;
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << false << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << false << false;
}

void TestPalette::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, closes);

    openBook();
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    // Only a release is sent, with no press before it, so the closing is tied to the release.
    // sendEvent() returns after the event has been handled, and the visibility can be checked
    // without waiting.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), text, autoRepeat);
    QApplication::sendEvent(m_fixture.paletteWindow(), &release);

    QCOMPARE(m_fixture.paletteWindow()->isVisible(), !closes);
    QCOMPARE(m_fixture.colouringBook()->isVisible(), !closes);
}

void TestPalette::realSpaceClosesBoth()
{
    openBook();
    // openBook() leaves the focus with the book, so the palette has to be given it before the key
    // is sent.
    m_fixture.paletteWindow()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.paletteWindow()->isActiveWindow(), timeout);

    m_input.keyPress(' ');
    m_input.keyRelease(' ');
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.paletteWindow()->isVisible(), timeout);
    QVERIFY(!m_fixture.colouringBook()->isVisible());
    // With both windows gone, the focus must come back to the main window.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.mainWindow()->isActiveWindow(), timeout);
}

void TestPalette::stacking()
{
    openBook();
    // A point of the palette's background that lies over the book.
    const QPoint overBook = m_fixture.paletteWindow()->mapToGlobal(QPoint(10, 100));
    QVERIFY(m_fixture.paletteWindow()->mask().contains(QPoint(10, 100)));
    QVERIFY(m_fixture.colouringBook()->frameGeometry().contains(overBook));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::widgetAt(overBook),
                              static_cast<QWidget *>(backgroundWidget()), timeout);

    // The palette stays above the book when the book is clicked and above
    // whichever window is active.
    m_fixture.paletteWindow()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.paletteWindow()->isActiveWindow(), timeout);
    // A real click, because raising and activating the book is up to the window manager, and an
    // event sent straight to the widget would bypass it.
    m_input.click(m_fixture.colouringBook()->mapToGlobal(QPoint(300, 300)));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.colouringBook()->isActiveWindow(), timeout);
    QVERIFY(m_fixture.paletteWindow()->isVisible());
    QCOMPARE(QApplication::widgetAt(overBook), static_cast<QWidget *>(backgroundWidget()));
}

// The class is declared in a source file, so the code moc generates for it has to be included
// here, after the declaration.
PURZELBUNT_TEST_MAIN(TestPalette)
#include "tst_palette.moc"
