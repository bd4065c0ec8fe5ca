// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lock/inputgrab.h"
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

// A plain window that records the text of the keys and the presses in it.
class KeyRecorder : public QWidget {
public:
    QString typed;
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override { typed += event->text(); }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

const InputGrab::Devices both = InputGrab::Keyboard | InputGrab::Pointer;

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

class TestInputGrab : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keysGoToTheFocusedWindow();
    void pressesGoToTheWindowPressed();
    void takenAgainAfterALoss_data();
    void takenAgainAfterALoss();
    void waitsForAnotherClientsGrab();
    void refusedOnceWhenAnotherClientKeepsIt_data();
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

void TestInputGrab::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    m_input = std::make_unique<XTestInput>();
    m_other = std::make_unique<DesktopProbe>(qEnvironmentVariable("DISPLAY"));
    QVERIFY(m_input->isValid());
    QVERIFY(m_other->isValid());
}

void TestInputGrab::init()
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

void TestInputGrab::cleanup()
{
    m_other->ungrabKeyboard();
    m_other->ungrabPointer();
    m_grabWindow.reset();
    m_focused.reset();
}

bool TestInputGrab::typeIntoFocusedWindow(char key)
{
    m_focused->typed.clear();
    m_input->keyPress(key);
    m_input->keyRelease(key);
    return QTest::qWaitFor([&] { return m_focused->typed == QString(QLatin1Char(key)); }, timeout);
}

void TestInputGrab::keysGoToTheFocusedWindow()
{
    InputGrab grab(m_grabWindow.get(), both);
    QVERIFY(grab.isHeld());
    QVERIFY(m_other->findsKeyboardHeld());
    QVERIFY(m_other->findsPointerHeld());

    // X reports the grab as the focus moving to the grab window and back; Qt
    // must not take it so, or it would hand the keys to the grab window.
    QVERIFY(typeIntoFocusedWindow('a'));
    QCOMPARE(QGuiApplication::focusWindow(), m_focused->windowHandle());
    QVERIFY(m_focused->isActiveWindow());
}

void TestInputGrab::pressesGoToTheWindowPressed()
{
    InputGrab grab(m_grabWindow.get(), both);
    QVERIFY(grab.isHeld());
    // Qt reads the mouse through XInput 2; the core grab must not keep the
    // presses from the program's own windows.
    m_input->click(m_focused->geometry().center());
    QTRY_COMPARE_WITH_TIMEOUT(m_focused->presses, 1, timeout);
    // A press beside every window of the program goes to the grab window,
    // not to the window manager or the root window's other listeners.
    m_input->click(QPoint(m_focused->geometry().right() + 50, m_focused->geometry().bottom() + 50));
    QVERIFY(typeIntoFocusedWindow('d'));
    QCOMPARE(m_focused->presses, 1);
    QVERIFY(m_other->findsPointerHeld());
}

void TestInputGrab::takenAgainAfterALoss_data()
{
    QTest::addColumn<std::function<void(QWidget &)>>("lose");

    // Qt ends a popup's grabs so, and with them any grab of the program.
    QTest::newRow("a keyboard ungrab on the program's own X connection")
        << std::function<void(QWidget &)>([](QWidget &) {
               auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
               xcb_ungrab_keyboard(x11->connection(), XCB_CURRENT_TIME);
               xcb_flush(x11->connection());
           });
    QTest::newRow("a pointer ungrab on the program's own X connection")
        << std::function<void(QWidget &)>([](QWidget &) {
               auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
               xcb_ungrab_pointer(x11->connection(), XCB_CURRENT_TIME);
               xcb_flush(x11->connection());
           });
    QTest::newRow("the grab window unmapped and mapped again") << std::function<void(QWidget &)>([](QWidget &window) {
        window.hide();
        window.show();
    });
}

void TestInputGrab::takenAgainAfterALoss()
{
    QFETCH(std::function<void(QWidget &)>, lose);

    InputGrab grab(m_grabWindow.get(), both);
    QVERIFY(grab.isHeld());
    lose(*m_grabWindow);
    QTRY_VERIFY_WITH_TIMEOUT(m_other->findsKeyboardHeld() && m_other->findsPointerHeld(), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(grab.isHeld(), timeout);
    // The end of the lost grab moved the focus no more than its start.
    QVERIFY(typeIntoFocusedWindow('b'));
    QCOMPARE(QGuiApplication::focusWindow(), m_focused->windowHandle());
}

void TestInputGrab::waitsForAnotherClientsGrab()
{
    QVERIFY(m_other->grabKeyboard());
    QVERIFY(m_other->grabPointer());
    InputGrab grab(m_grabWindow.get(), both);
    QSignalSpy refused(&grab, &InputGrab::refused);
    QVERIFY(!grab.isHeld());
    m_other->ungrabKeyboard();
    m_other->ungrabPointer();
    QTRY_VERIFY_WITH_TIMEOUT(grab.isHeld(), timeout);
    QVERIFY(m_other->findsKeyboardHeld());
    QVERIFY(m_other->findsPointerHeld());
    QCOMPARE(refused.count(), 0);
}

void TestInputGrab::refusedOnceWhenAnotherClientKeepsIt_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QString>("reason");

    QTest::newRow("the keyboard") << true << QStringLiteral("another program holds the keyboard");
    QTest::newRow("the mouse") << false << QStringLiteral("another program holds the mouse");
}

void TestInputGrab::refusedOnceWhenAnotherClientKeepsIt()
{
    QFETCH(bool, keyboard);
    QFETCH(QString, reason);

    QVERIFY(keyboard ? m_other->grabKeyboard() : m_other->grabPointer());
    InputGrab grab(m_grabWindow.get(), both);
    QSignalSpy refused(&grab, &InputGrab::refused);
    QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, timeout);
    QCOMPARE(refused.at(0).at(0).toString(), reason);
    m_other->ungrabKeyboard();
    m_other->ungrabPointer();

    // Unlocked from then on, the device it had taken given back: a new map of
    // the window takes nothing.
    m_grabWindow->hide();
    m_grabWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grabWindow.get()));
    QVERIFY(typeIntoFocusedWindow('c'));
    QVERIFY(!grab.isHeld());
    QVERIFY(!m_other->findsKeyboardHeld());
    QVERIFY(!m_other->findsPointerHeld());
    QCOMPARE(refused.count(), 1);
}

PURZELBUNT_TEST_MAIN(TestInputGrab)
#include "tst_inputgrab.moc"
