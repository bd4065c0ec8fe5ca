// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/animationwindow.h"
#include "anim/webview.h"
#include "app/program.h"
#include "browser/pageview.h"
#include "book/colouringbookwindow.h"
#include "book/palettewindow.h"
#include "main/mainwindow.h"
#include "app/application.h"

#include "webpage.h"

#include <QTest>
#include <QTimer>

#include <unistd.h>

// One whole run of the program on the media kit beside it: keys, presses on
// the pictures that answer them, the colouring book with a fill, and the
// animation window with its page and tune. The suite runs it under strace
// (tests/tracewrites.sh), which fails on any file the run writes.
class TestWholeRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeRun();
};

void TestWholeRun::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
}

void TestWholeRun::wholeRun()
{
    Program program;
    program.start();
    MainWindow *main = program.mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));

    // Keys with pictures and sounds, a picture with regions, the smiley.
    for (const char key : {'a', 'b', 'g', 'Q', '7'})
        main->onKey(quint8(key));
    main->onPicturePressed(Qt::LeftButton, QPoint(150, 100));
    main->onKey(' ');
    main->onPicturePressed(Qt::LeftButton, QPoint(75, 75));

    // The book: a page, a fill, put away again.
    main->openColouringBook();
    QVERIFY(QTest::qWaitForWindowExposed(program.colouringBook()));
    program.colouringBook()->loadPage(QStringLiteral("MB2.BMP"));
    program.colouringBook()->fillAt(QPoint(200, 200));
    program.closeColouringBook();
    QTRY_VERIFY(!program.paletteWindow()->isVisible());

    // The animation window until its page has loaded, while the tune plays.
    bool loaded = false;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        const WebPage page(program.animationWindow()->findChild<WebView *>()->pageView());
        if (page.isLoading() || page.title() != QStringLiteral("Purzelbunt"))
            return;
        loaded = true;
        program.animationWindow()->close();
    });
    watcher.start(50);
    QTimer::singleShot(60'000, program.animationWindow(), &QWidget::close);
    program.openAnimation();
    QVERIFY(loaded);
}

int main(int argc, char **argv)
{
    // The engine refuses to start as root with its sandbox on: run as root, the
    // test switches it off for itself; the program never does.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    Application application(argc, argv);
    TestWholeRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_wholerun.moc"
