#include "app/keyboardgrab.h"
#include "desktopprobe.h"
#include "programtestmain.h"
#include "xtestinput.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <functional>

namespace {

constexpr int timeout = 10000;

// A plain window that records the text of the keys pressed in it.
class KeyRecorder : public QWidget {
public:
    QString typed;

protected:
    void keyPressEvent(QKeyEvent *event) override { typed += event->text(); }
};

// The kind of window the grab is meant for: never focused, never managed.
QWidget *newGrabWindow()
{
    auto *window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint
                                            | Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setGeometry(0, 0, 40, 40);
    return window;
}

} // namespace

class TestKeyboardGrab : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keysGoToTheFocusedWindow();
    void takenAgainAfterALoss_data();
    void takenAgainAfterALoss();
    void waitsForAnotherClientsGrab();
    void refusedOnceWhenAnotherClientKeepsIt();

private:
    // Types `key` and waits until the focused window has it; then every event
    // the grab caused before has been handled too.
    bool typeIntoFocusedWindow(char key);

    std::unique_ptr<XTestInput> m_input;
    // Another client of the display, as a window manager or a menu would be.
    std::unique_ptr<DesktopProbe> m_other;
    std::unique_ptr<KeyRecorder> m_focused;
    std::unique_ptr<QWidget> m_grabWindow;
};

void TestKeyboardGrab::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    m_input = std::make_unique<XTestInput>();
    m_other = std::make_unique<DesktopProbe>(qEnvironmentVariable("DISPLAY"));
    QVERIFY(m_input->isValid());
    QVERIFY(m_other->isValid());
}

void TestKeyboardGrab::init()
{
    m_focused = std::make_unique<KeyRecorder>();
    m_focused->setGeometry(200, 200, 200, 100);
    m_focused->show();
    m_focused->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_focused.get()));
    m_grabWindow.reset(newGrabWindow());
    m_grabWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grabWindow.get()));
}

void TestKeyboardGrab::cleanup()
{
    m_other->ungrabKeyboard();
    m_grabWindow.reset();
    m_focused.reset();
}

bool TestKeyboardGrab::typeIntoFocusedWindow(char key)
{
    m_focused->typed.clear();
    m_input->keyPress(key);
    m_input->keyRelease(key);
    return QTest::qWaitFor([&] { return m_focused->typed == QString(QLatin1Char(key)); }, timeout);
}

void TestKeyboardGrab::keysGoToTheFocusedWindow()
{
    KeyboardGrab grab(m_grabWindow.get());
    QVERIFY(grab.isHeld());
    QVERIFY(m_other->findsKeyboardHeld());

    // X reports the grab as the focus moving to the grab window and back; Qt
    // must not take it so, or it would hand the keys to the grab window.
    QVERIFY(typeIntoFocusedWindow('a'));
    QCOMPARE(QGuiApplication::focusWindow(), m_focused->windowHandle());
    QVERIFY(m_focused->isActiveWindow());
}

void TestKeyboardGrab::takenAgainAfterALoss_data()
{
    QTest::addColumn<std::function<void(QWidget &)>>("lose");

    // Qt ends a popup's keyboard grab so, and with it any grab of the program.
    QTest::newRow("an ungrab on the program's own X connection") << std::function<void(QWidget &)>([](QWidget &) {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_ungrab_keyboard(x11->connection(), XCB_CURRENT_TIME);
        xcb_flush(x11->connection());
    });
    QTest::newRow("the grab window unmapped and mapped again") << std::function<void(QWidget &)>([](QWidget &window) {
        window.hide();
        window.show();
    });
}

void TestKeyboardGrab::takenAgainAfterALoss()
{
    QFETCH(std::function<void(QWidget &)>, lose);

    KeyboardGrab grab(m_grabWindow.get());
    QVERIFY(grab.isHeld());
    lose(*m_grabWindow);
    QTRY_VERIFY_WITH_TIMEOUT(m_other->findsKeyboardHeld(), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(grab.isHeld(), timeout);
    // The end of the lost grab moved the focus no more than its start.
    QVERIFY(typeIntoFocusedWindow('b'));
    QCOMPARE(QGuiApplication::focusWindow(), m_focused->windowHandle());
}

void TestKeyboardGrab::waitsForAnotherClientsGrab()
{
    QVERIFY(m_other->grabKeyboard());
    KeyboardGrab grab(m_grabWindow.get());
    QSignalSpy refused(&grab, &KeyboardGrab::refused);
    QVERIFY(!grab.isHeld());
    m_other->ungrabKeyboard();
    QTRY_VERIFY_WITH_TIMEOUT(grab.isHeld(), timeout);
    QVERIFY(m_other->findsKeyboardHeld());
    QCOMPARE(refused.count(), 0);
}

void TestKeyboardGrab::refusedOnceWhenAnotherClientKeepsIt()
{
    QVERIFY(m_other->grabKeyboard());
    KeyboardGrab grab(m_grabWindow.get());
    QSignalSpy refused(&grab, &KeyboardGrab::refused);
    QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, timeout);
    QCOMPARE(refused.at(0).at(0).toString(), QStringLiteral("another program holds the keyboard"));
    m_other->ungrabKeyboard();

    // Unlocked from then on: a new map of the window takes nothing.
    m_grabWindow->hide();
    m_grabWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grabWindow.get()));
    QVERIFY(typeIntoFocusedWindow('c'));
    QVERIFY(!grab.isHeld());
    QVERIFY(!m_other->findsKeyboardHeld());
    QCOMPARE(refused.count(), 1);
}

PURZELBUNT_TEST_MAIN(TestKeyboardGrab)
#include "tst_keyboardgrab.moc"
