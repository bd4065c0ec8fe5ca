// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/pageurl.h"
#include "anim/animationwindow.h"
#include "anim/webview.h"
#include "app/application.h"
#include "app/program.h"
#include "browser/pageview.h"
#include "controls/pictureview.h"
#include "core/mediapath.h"
#include "main/mainwindow.h"
#include "sound/soundplayer.h"

#include "child.h"
#include "core/errorreport.h"
#include "desktopprobe.h"
#include "diskoutput.h"
#include "environmentoverride.h"
#include "heldspacebar.h"
#include "messageboxcatcher.h"
#include "tonefile.h"
#include "webpage.h"
#include "x11windows.h"
#include "xtestinput.h"

#include <QDir>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QScreen>
#include <QHash>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

// The animation window inside the real program, under X with a window manager:
// the real web engine loads fixture pages, and "web.wav" plays through SDL's
// disk driver, whose output file tells what was really played.
class TestAnimationWindow : public QObject {
    Q_OBJECT

public:

    // How a row closes the window.
    enum class Closing { Click, DoubleClick, SpaceRelease, CloseBox };
    Q_ENUM(Closing)

private slots:
    void init();
    void cleanup();

    // Runs first: no window has been opened in this process before.
    void engineStartsAtFirstOpening();
    void layout();
    void pageUrl_data();
    void pageUrl();
    void pageOfAnyFolderLoads_data();
    void pageOfAnyFolderLoads();
    void webWavLoopsPassAfterPass();
    void closing_data();
    void closing();
    void keysThatDoNotClose_data();
    void keysThatDoNotClose();
    void secondOpeningStartsAfresh();
    void missingPage();
    void damagedWebWav();
    void errorBoxOverTheWindow();
    void superuserWithSandbox();
    void pageIsDrawnAndMoves();
    void unusableBrowserModule_data();
    void unusableBrowserModule();
    void paintedBeforeTheEngineStarts();
    void minimisedWindowComesBack();
    void heldSpaceBar();

private:
    void writePage(const QString &folder, bool keepsKeys = true);
    void writeWebWav(const QString &folder);
    // Opens the window by a click on the main window's figure picture, runs
    // `whileOpen` inside its modal loop once it shows, and returns when the window
    // has closed; a window that `whileOpen` left open (a failure) is closed.
    void openAndRun(const std::function<void()> &whileOpen);
    void waitForPage();
    void waitForPageFocus();
    // The window is the modal one: the main window takes no keys.
    void verifyModal();
    void waitForRestart();
    void waitForOutputUntil(qint64 frames);
    void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false);

    // The window's widgets, by the names its form gives them.
    WebView *webView() const { return child<WebView>(m_program->animationWindow(), QStringLiteral("webView")); }
    PictureView *closeButton() const
    {
        return child<PictureView>(m_program->animationWindow(), QStringLiteral("closeButton"));
    }
    PageView *pageView() { return webView()->pageView(); }
    WebPage webPage() { return WebPage(pageView()); }
    SoundPlayer *sound() { return m_program->soundPlayer(); }
    NotifyHandler hook() { return NotifyHandler::bind<&AnimationWindow::replayTune>(m_program->animationWindow()); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Program> m_program;
    DiskOutput m_output;
};

namespace {

constexpr int Timeout = 30000;
// "web.wav": a tone, then a pause, so that the passes can be told apart.
constexpr int Tone = 600;
const QList<int> Tones {Tone};
constexpr double ToneSeconds = 0.5;
constexpr double PauseSeconds = 0.15;
// One device buffer and the 20 ms blocks of the analysis blur each edge of a run.
constexpr double Blur = 0.05;

// The tones of `runs` that something follows: those heard to their end.
qsizetype wholeTones(const QList<DiskOutput::Run> &runs)
{
    qsizetype tones = 0;
    for (qsizetype i = 0; i + 1 < runs.size(); ++i) {
        if (runs[i].frequency == Tone)
            ++tones;
    }
    return tones;
}

const QString pageTitle = QStringLiteral("Purzel");

// The fixture page. One that keeps the keys counts the releases in its title,
// as a page with its own key handling would; one that does not leaves them to
// the window.
QByteArray page(bool keepsKeys)
{
    QByteArray html = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Purzel</title></head>
<body><p>Purzel</p>
)";
    if (keepsKeys)
        html += R"(<script>
let released = 0;
document.addEventListener('keydown', e => e.preventDefault());
document.addEventListener('keyup', e => { e.preventDefault(); document.title = 'keyup ' + ++released; });
</script>
)";
    return html + "</body></html>\n";
}

// The web engine's helper processes below this one.
int engineHelpers()
{
    QHash<int, int> parentOf;
    QHash<int, QByteArray> nameOf;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const int pid = entry.toInt(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('(');
        const qsizetype close = line.lastIndexOf(')');
        nameOf[pid] = line.mid(open + 1, close - open - 1);
        parentOf[pid] = line.mid(close + 2).split(' ').value(1).toInt();
    }
    int count = 0;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        if (!nameOf[it.key()].startsWith("QtWebEngineProc"))
            continue;
        for (int ancestor = it.value(); ancestor > 1; ancestor = parentOf.value(ancestor)) {
            if (ancestor == getpid()) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// The libraries of the browser engine that this process has mapped: the
// browser module and Qt's WebEngine, Quick and QML libraries.
QStringList engineLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    QStringList libraries;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QString name = QFileInfo(QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1))).fileName();
        if ((name.startsWith(QLatin1String("libQt6WebEngine")) || name.startsWith(QLatin1String("libQt6Quick"))
             || name.startsWith(QLatin1String("libQt6Qml")) || name == QLatin1String("purzelbunt-browser.so"))
            && !libraries.contains(name))
            libraries << name;
    }
    return libraries;
}

// The key presses that reach the window itself, from the page or its focus widget.
class ReturnedKeys : public QObject {
public:
    explicit ReturnedKeys(QWidget *window) : m_window(window) { window->installEventFilter(this); }
    bool has(int key) const { return m_keys.contains(key); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::KeyPress)
            m_keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }

private:
    QWidget *m_window;
    QList<int> m_keys;
};

QString describe(const QList<DiskOutput::Run> &runs)
{
    QStringList parts;
    for (const auto &run : runs)
        parts << QStringLiteral("%1 Hz %2 s").arg(run.frequency).arg(run.seconds, 0, 'f', 3);
    return parts.join(QStringLiteral(", "));
}

QString keyText(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_A: return QStringLiteral("a");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Return: return QStringLiteral("\r");
    default: return {};
    }
}

struct KeyStep {
    QEvent::Type type;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
};

} // namespace

Q_DECLARE_METATYPE(QList<KeyStep>)

void TestAnimationWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    setProgramFolder(m_dir->path());
    // SDL's disk driver writes a new file each time the device is opened.
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_dir->filePath("output.raw")));
    m_output = DiskOutput(m_dir->filePath("output.raw"));
    m_program = std::make_unique<Program>();
    m_program->start();
    QVERIFY(QTest::qWaitForWindowActive(m_program->mainWindow()));
}

void TestAnimationWindow::cleanup()
{
    m_program.reset();
    setProgramFolder(QString());
    m_dir.reset();
}

void TestAnimationWindow::writePage(const QString &folder, bool keepsKeys)
{
    QFile file(QDir(folder).filePath(QStringLiteral("purzel.htm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray html = page(keepsKeys);
    QCOMPARE(file.write(html), html.size());
}

void TestAnimationWindow::writeWebWav(const QString &folder)
{
    QVERIFY(ToneFile::write(QDir(folder).filePath(QStringLiteral("web.wav")),
                            {{Tone, ToneSeconds}, {0, PauseSeconds}}));
}

void TestAnimationWindow::openAndRun(const std::function<void()> &whileOpen)
{
    bool ran = false;
    QTimer starter;
    starter.setInterval(10);
    AnimationWindow *window = m_program->animationWindow();
    connect(&starter, &QTimer::timeout, this, [&] {
        if (!window->isVisible() || !window->windowHandle()->isExposed())
            return;
        starter.stop();
        // Queued behind the window's start, which its first exposure queued:
        // an error box of the start opens first, as at a user's opening.
        QMetaObject::invokeMethod(
            this,
            [&] {
                ran = true;
                whileOpen();
                if (window->isVisible())
                    window->close();
            },
            Qt::QueuedConnection);
    });
    PictureView *animationButton = child<PictureView>(m_program->mainWindow(), QStringLiteral("animationButton"));
    starter.start();
    QTest::mouseClick(animationButton, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(ran);
    QVERIFY(!m_program->animationWindow()->isVisible());
}

void TestAnimationWindow::waitForPage()
{
    QTRY_VERIFY_WITH_TIMEOUT(webPage().title() == pageTitle && !webPage().isLoading(), Timeout);
}

void TestAnimationWindow::waitForPageFocus()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_program->animationWindow()->isActiveWindow() && pageView()->isAncestorOf(QApplication::focusWidget()), Timeout);
}

void TestAnimationWindow::verifyModal()
{
    QCOMPARE(QApplication::activeModalWidget(), m_program->animationWindow());
    const quint8 before = m_program->mainWindow()->lastKey();
    QVERIFY(before != 'b');
    qt_handleKeyEvent(m_program->mainWindow()->windowHandle(), QEvent::KeyPress, Qt::Key_B, {}, QStringLiteral("b"));
    qt_handleKeyEvent(m_program->mainWindow()->windowHandle(), QEvent::KeyRelease, Qt::Key_B, {}, QStringLiteral("b"));
    QCOMPARE(m_program->mainWindow()->lastKey(), before);
}

void TestAnimationWindow::waitForRestart()
{
    const uint16_t playing = sound()->deviceId();
    QTRY_VERIFY_WITH_TIMEOUT(sound()->deviceId() != playing && sound()->isPlaying(), Timeout);
}

void TestAnimationWindow::waitForOutputUntil(qint64 frames)
{
    QTRY_VERIFY_WITH_TIMEOUT(m_output.frames() >= frames, Timeout);
}

void TestAnimationWindow::sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // Through the window system interface, as the X server's key events come:
    // to the window, then to its focus widget.
    qt_handleKeyEvent(m_program->animationWindow()->windowHandle(), type, key, modifiers, keyText(key), autoRepeat);
}

void TestAnimationWindow::engineStartsAtFirstOpening()
{
    QCOMPARE(engineHelpers(), 0);
    QVERIFY(!pageView());
    QCOMPARE(engineLibraries(), QStringList());
    QVERIFY(!QOpenGLContext::globalShareContext());
    writePage(programFolder());

    openAndRun([&] {
        QTRY_VERIFY_WITH_TIMEOUT(pageView(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(engineHelpers() > 0, Timeout);
        waitForPage();
        QVERIFY(QOpenGLContext::globalShareContext());
        const QStringList libraries = engineLibraries();
        for (const char *library : {"purzelbunt-browser.so", "libQt6WebEngineCore", "libQt6Quick"})
            QVERIFY2(!libraries.filter(QLatin1String(library)).isEmpty(), qPrintable(libraries.join(QLatin1Char(' '))));
    });
}

void TestAnimationWindow::layout()
{
    writePage(programFolder());
    openAndRun([&] {
        QCOMPARE(m_program->animationWindow()->windowTitle(), QStringLiteral("Purzelbunt"));
        QCOMPARE(m_program->animationWindow()->size(), QSize(780, 556));
        QCOMPARE(m_program->animationWindow()->minimumSize(), QSize(780, 556));
        QCOMPARE(m_program->animationWindow()->maximumSize(), QSize(780, 556));
        const Qt::WindowFlags flags = m_program->animationWindow()->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QTRY_VERIFY_WITH_TIMEOUT(m_program->animationWindow()->frameGeometry() != m_program->animationWindow()->geometry(), Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(m_program->animationWindow()->frameGeometry().topLeft(), QPoint(192, 114), Timeout);

        const QImage icon = QImage(QStringLiteral(":/pictures/purzelbunt.ico"));
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(m_program->animationWindow()->windowIcon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32),
                 icon.convertToFormat(QImage::Format_ARGB32));

        QCOMPARE(webView()->geometry(), QRect(0, 0, 780, 516));
        QCOMPARE(closeButton()->geometry(), QRect(744, 520, 33, 33));
        waitForPage();
        QCOMPARE(pageView()->geometry(), QRect(0, 0, 780, 516));
        verifyModal();

        // The strip below the page: white, with the smiley unscaled at the
        // button's top-left corner and white through its transparent surround.
        QImage expected(780, 40, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage(744, 4, icon);
        QCOMPARE(m_program->animationWindow()->grab(QRect(0, 516, 780, 40)).toImage().convertToFormat(QImage::Format_RGB32), expected);
    });
}

void TestAnimationWindow::pageUrl_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("url");

    QTest::newRow("plain") << "/home/kind/Purzelbunt/" << "file:///home/kind/Purzelbunt/purzel.htm";
    QTest::newRow("blanks") << "/home/kind/Mein Spiel/" << "file:///home/kind/Mein Spiel/purzel.htm";
    QTest::newRow("non-ASCII letters") << "/home/jörg/Spiele für Kinder/" << "file:///home/jörg/Spiele für Kinder/purzel.htm";
    QTest::newRow("root") << "/" << "file:///purzel.htm";
    QTest::newRow("hash") << "/srv/Spiel #2/" << "file:///srv/Spiel #2/purzel.htm";
    QTest::newRow("percent") << "/srv/100% Spaß/" << "file:///srv/100% Spaß/purzel.htm";
    QTest::newRow("drive and backslashes") << "C:\\Programs\\Fun\\" << "file://C:\\Programs\\Fun\\purzel.htm";
}

void TestAnimationWindow::pageUrl()
{
    QFETCH(QString, folder);
    QFETCH(QString, url);
    QCOMPARE(::pageUrl(folder), url);
}

void TestAnimationWindow::pageOfAnyFolderLoads_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("blanks") << "Mein Spiel";
    QTest::newRow("non-ASCII letters") << "Spaß für Jörg";
    QTest::newRow("hash and blanks") << "Spiel #2 neu";
    QTest::newRow("percent") << "100% Spaß";
    QTest::newRow("escape lookalike") << "a%23b";
    QTest::newRow("question mark") << "wer?wie";
}

void TestAnimationWindow::pageOfAnyFolderLoads()
{
    QFETCH(QString, name);
    const QString sub = m_dir->filePath(name);
    QVERIFY(QDir().mkpath(sub));
    writePage(sub);
    setProgramFolder(sub);

    openAndRun([&] {
        waitForPage();
        QCOMPARE(webPage().url().toLocalFile(), sub + QStringLiteral("/purzel.htm"));
    });
}

void TestAnimationWindow::webWavLoopsPassAfterPass()
{
    writePage(programFolder());
    writeWebWav(programFolder());

    openAndRun([&] {
        QTRY_VERIFY_WITH_TIMEOUT(sound()->isPlaying(), Timeout);
        QCOMPARE(sound()->notifyHandler(), hook());
        // The focus leaving the window and coming back, in the middle of a pass,
        // is no new opening.
        waitForRestart();
        QWidget elsewhere(m_program->animationWindow(), Qt::Window);
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(elsewhere.isActiveWindow(), Timeout);
        elsewhere.hide();
        m_program->animationWindow()->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_program->animationWindow()->isActiveWindow(), Timeout);
        // However long each restart takes.
        QTRY_VERIFY_WITH_TIMEOUT(wholeTones(m_output.runs(Tones)) >= 3, Timeout);
    });

    // Whole passes, each starting after the pause at the end of the one before:
    // a pass cut off or started again would show as a tone or pause of another length.
    QList<DiskOutput::Run> runs = m_output.runs(Tones);
    while (!runs.isEmpty() && runs.front().frequency == 0)
        runs.removeFirst();
    int tones = 0;
    for (qsizetype i = 0; i + 1 < runs.size(); ++i) {
        const DiskOutput::Run &run = runs[i];
        if (run.frequency == Tone) {
            ++tones;
            QVERIFY2(std::abs(run.seconds - ToneSeconds) <= Blur, qPrintable(describe(runs)));
        } else {
            QCOMPARE(run.frequency, 0);
            QVERIFY2(run.seconds >= PauseSeconds - Blur, qPrintable(describe(runs)));
        }
    }
    QVERIFY2(tones >= 3, qPrintable(describe(runs)));
}

void TestAnimationWindow::closing_data()
{
    QTest::addColumn<Closing>("how");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("withSound");

    const Qt::KeyboardModifiers none;
    QTest::newRow("smiley click") << Closing::Click << none << true;
    QTest::newRow("smiley double click") << Closing::DoubleClick << none << true;
    QTest::newRow("space released") << Closing::SpaceRelease << none << true;
    QTest::newRow("shift+space released") << Closing::SpaceRelease << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("ctrl+alt+space released") << Closing::SpaceRelease << (Qt::ControlModifier | Qt::AltModifier) << true;
    QTest::newRow("close box") << Closing::CloseBox << none << true;
    QTest::newRow("smiley click, no web.wav") << Closing::Click << none << false;
    QTest::newRow("space released, no web.wav") << Closing::SpaceRelease << none << false;
    QTest::newRow("close box, no web.wav") << Closing::CloseBox << none << false;
}

void TestAnimationWindow::closing()
{
    QFETCH(Closing, how);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, withSound);
    writePage(programFolder());
    if (withSound)
        writeWebWav(programFolder());
    m_program->mainWindow()->onKey('a');
    uint16_t playingAtClose = 0;
    qint64 closedAt = 0;

    openAndRun([&] {
        waitForPage();
        QCOMPARE(sound()->notifyHandler(), hook());
        if (withSound)
            waitForRestart();
        else
            QCOMPARE(sound()->deviceId(), uint16_t(0));
        if (how == Closing::SpaceRelease) {
            waitForPageFocus();
            sendKey(QEvent::KeyPress, Qt::Key_Space, modifiers);
            QVERIFY(m_program->animationWindow()->isVisible());
        }
        playingAtClose = sound()->deviceId();
        closedAt = m_output.frames();

        switch (how) {
        case Closing::Click:
            QTest::mouseClick(closeButton(), Qt::LeftButton, {}, QPoint(16, 16));
            break;
        case Closing::DoubleClick:
            QTest::mouseDClick(closeButton(), Qt::LeftButton, {}, QPoint(16, 16));
            break;
        case Closing::SpaceRelease:
            sendKey(QEvent::KeyRelease, Qt::Key_Space, modifiers);
            break;
        case Closing::CloseBox:
            // What the window manager's close sends.
            m_program->animationWindow()->windowHandle()->close();
            break;
        }
        QVERIFY(!m_program->animationWindow()->isVisible());
        QVERIFY(sound()->notifyHandler().isEmpty());
    });
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(m_program->mainWindow()->lastKey(), quint8(0));
    QTRY_VERIFY_WITH_TIMEOUT(m_program->mainWindow()->isActiveWindow(), Timeout);
    if (!withSound) {
        QCOMPARE(sound()->deviceId(), uint16_t(0));
        return;
    }
    // The pass that was playing plays on to its end, and nothing follows it.
    waitForOutputUntil(closedAt + qint64((ToneSeconds + PauseSeconds + 0.3) * DiskOutput::Rate));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(sound()->deviceId(), playingAtClose);
    QVERIFY(!sound()->isPlaying());
    const QList<DiskOutput::Run> runs = m_output.runs(Tones, closedAt);
    QVERIFY2(runs.size() == 2 && runs[0].frequency == Tone && runs[0].seconds >= 0.1 && runs[1].frequency == 0,
             qPrintable(describe(runs)));
}

void TestAnimationWindow::keysThatDoNotClose_data()
{
    QTest::addColumn<QList<KeyStep>>("steps");
    QTest::addColumn<bool>("pageFocused");
    QTest::addColumn<bool>("pageKeepsKeys");
    QTest::addColumn<QString>("pageTitleAfter");

    const auto press = QEvent::KeyPress;
    const auto release = QEvent::KeyRelease;
    const Qt::KeyboardModifiers none;
    const auto click = [&](Qt::Key key) {
        return QList<KeyStep> {{press, key, none, false}, {release, key, none, false}};
    };
    QList<KeyStep> held {{press, Qt::Key_Space, none, false}};
    for (int i = 0; i < 3; ++i)
        held << KeyStep {release, Qt::Key_Space, none, true} << KeyStep {press, Qt::Key_Space, none, true};

    QTest::newRow("a, kept by the page") << click(Qt::Key_A) << true << true << "keyup 1";
    QTest::newRow("escape, kept by the page") << click(Qt::Key_Escape) << true << true << "keyup 1";
    QTest::newRow("escape, page focused") << click(Qt::Key_Escape) << true << false << pageTitle;
    QTest::newRow("escape, window focused") << click(Qt::Key_Escape) << false << false << pageTitle;
    QTest::newRow("return, page focused") << click(Qt::Key_Return) << true << false << pageTitle;
    QTest::newRow("return, window focused") << click(Qt::Key_Return) << false << false << pageTitle;
    QTest::newRow("space pressed") << QList<KeyStep> {{press, Qt::Key_Space, none, false}} << true << false << pageTitle;
    QTest::newRow("space held") << held << true << false << pageTitle;
    QTest::newRow("space held, kept by the page") << held << true << true << QString();
    QTest::newRow("space held, window focused") << held << false << false << pageTitle;
}

void TestAnimationWindow::keysThatDoNotClose()
{
    QFETCH(QList<KeyStep>, steps);
    QFETCH(bool, pageFocused);
    QFETCH(bool, pageKeepsKeys);
    QFETCH(QString, pageTitleAfter);
    writePage(programFolder(), pageKeepsKeys);

    openAndRun([&] {
        waitForPage();
        waitForPageFocus();
        if (!pageFocused) {
            m_program->animationWindow()->setFocus();
            QCOMPARE(QApplication::focusWidget(), m_program->animationWindow());
        }
        for (const KeyStep &step : steps)
            sendKey(step.type, step.key, step.modifiers, step.autoRepeat);
        if (pageKeepsKeys) {
            if (!pageTitleAfter.isEmpty())
                QTRY_COMPARE_WITH_TIMEOUT(webPage().title(), pageTitleAfter, Timeout);
        } else if (pageFocused) {
            // Keys the page leaves come back to the window after the page has had
            // them, in order: once a last key is back, all before it are.
            ReturnedKeys returned(m_program->animationWindow());
            sendKey(QEvent::KeyPress, Qt::Key_F13);
            QTRY_VERIFY_WITH_TIMEOUT(returned.has(Qt::Key_F13), Timeout);
            QCOMPARE(webPage().title(), pageTitleAfter);
        }
        QVERIFY(m_program->animationWindow()->isVisible());
        QCOMPARE(sound()->notifyHandler(), hook());

        sendKey(QEvent::KeyRelease, Qt::Key_Space);
        QVERIFY(!m_program->animationWindow()->isVisible());
    });
}

void TestAnimationWindow::secondOpeningStartsAfresh()
{
    writePage(programFolder());
    writeWebWav(programFolder());
    int helpersWhileOpen = 0;
    openAndRun([&] {
        waitForPage();
        waitForPageFocus();
        sendKey(QEvent::KeyPress, Qt::Key_A);
        sendKey(QEvent::KeyRelease, Qt::Key_A);
        QTRY_COMPARE_WITH_TIMEOUT(webPage().title(), QStringLiteral("keyup 1"), Timeout);
        waitForRestart();
        // From the next pass on, "web.wav" outlasts every wait below, so that a
        // pass still plays at the second opening however long the engine takes
        // to let its page go. Renamed into place: the pass now playing keeps
        // the file it opened.
        const QString longer = programFolder() + QStringLiteral("longer.wav");
        QVERIFY(ToneFile::write(longer, {{Tone, ToneSeconds}, {0, 3.0 * Timeout / 1000}}, SF_FORMAT_PCM_16, 8000));
        QCOMPARE(std::rename(QFile::encodeName(longer).constData(),
                             QFile::encodeName(programFolder() + QStringLiteral("web.wav")).constData()),
                 0);
        waitForRestart();
        helpersWhileOpen = engineHelpers();
        QTest::mouseClick(closeButton(), Qt::LeftButton, {}, QPoint(16, 16));
    });
    if (QTest::currentTestFailed())
        return;

    // Hidden, the page is let go: its renderer process ends.
    QTRY_COMPARE_WITH_TIMEOUT(webPage().lifecycleState(), QByteArray("Discarded"), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(engineHelpers() < helpersWhileOpen, Timeout);

    QVERIFY(sound()->isPlaying());
    const uint16_t firstOpening = sound()->deviceId();
    openAndRun([&] {
        // "web.wav" starts again at the opening, cutting off the pass that was still playing.
        QVERIFY(sound()->deviceId() != firstOpening);
        QVERIFY(sound()->isPlaying());
        QCOMPARE(sound()->notifyHandler(), hook());
        waitForPage();
        QCOMPARE(webPage().lifecycleState(), QByteArray("Active"));
        waitForPageFocus();
        sendKey(QEvent::KeyPress, Qt::Key_A);
        sendKey(QEvent::KeyRelease, Qt::Key_A);
        QTRY_COMPARE_WITH_TIMEOUT(webPage().title(), QStringLiteral("keyup 1"), Timeout);
    });
}

void TestAnimationWindow::missingPage()
{
    writeWebWav(programFolder());
    openAndRun([&] {
        QTRY_VERIFY_WITH_TIMEOUT(webPage().exists() && !webPage().isLoading()
                                     && webPage().url() == QUrl::fromLocalFile(programFolder() + QStringLiteral("purzel.htm")),
                                 Timeout);
        QVERIFY(webPage().title() != pageTitle);
        QCOMPARE(sound()->notifyHandler(), hook());
        waitForRestart();
        waitForRestart();
    });
}

void TestAnimationWindow::damagedWebWav()
{
    writePage(programFolder());
    QFile wav(m_dir->filePath(QStringLiteral("web.wav")));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    const char damaged[] = "RIFF\x10\0\0\0WAVEnot a sound";
    QCOMPARE(wav.write(damaged, sizeof damaged - 1), qint64(sizeof damaged - 1));
    wav.close();
    MessageBoxCatcher catcher;

    openAndRun([&] {
        QTRY_COMPARE_WITH_TIMEOUT(catcher.boxes().size(), 1, Timeout);
        QCOMPARE(catcher.boxes().first().title, QStringLiteral("Purzelbunt"));
        QVERIFY(!catcher.texts().first().isEmpty());
        // The page shows, but nothing plays and nothing loops.
        QVERIFY(m_program->animationWindow()->isVisible());
        waitForPage();
        verifyModal();
        QVERIFY(sound()->notifyHandler().isEmpty());
        QVERIFY(!sound()->isOpen());
        sendKey(QEvent::KeyRelease, Qt::Key_Space);
        QVERIFY(!m_program->animationWindow()->isVisible());
    });
    QCOMPARE(catcher.boxes().size(), 1);
}

// The report of a failure while the window opens shows over it, and the
// window stays over the main window: the window manager's stacking tells.
void TestAnimationWindow::errorBoxOverTheWindow()
{
    writePage(programFolder());
    QFile wav(m_dir->filePath(QStringLiteral("web.wav")));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    QCOMPARE(wav.write("no sound"), qint64(8));
    wav.close();

    openAndRun([&] {
        QMessageBox *box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                                     && box->isVisible(),
                                 Timeout);
        const quintptr mainWindow = m_program->mainWindow()->winId();
        const quintptr animation = m_program->animationWindow()->winId();
        const bool boxOnTop = QTest::qWaitFor([&] { return X11Windows::isAbove(box->winId(), animation); }, Timeout);
        const bool animationOverMain = X11Windows::isAbove(animation, mainWindow);
        // Closed before checking: a failed check leaves no box behind.
        box->button(QMessageBox::Ok)->click();
        QVERIFY2(boxOnTop, "the box is not over the animation window");
        QVERIFY2(animationOverMain, "the main window was raised over the animation window");
    });
}

// Chromium ends the whole process when the superuser starts it with its
// sandbox on; the window reports that instead and stays usable.
void TestAnimationWindow::superuserWithSandbox()
{
    if (::geteuid() != 0)
        QSKIP("only the superuser meets this");
    writePage(programFolder());
    writeWebWav(programFolder());
    const EnvironmentOverride sandboxOn("QTWEBENGINE_DISABLE_SANDBOX", std::nullopt);
    MessageBoxCatcher catcher;

    openAndRun([&] {
        QTRY_COMPARE_WITH_TIMEOUT(catcher.boxes().size(), 1, Timeout);
        QVERIFY(catcher.texts().first().startsWith(QStringLiteral("Die Animation kann nicht gezeigt werden")));
        // Neither the tune nor its loop start after the failed navigation.
        QVERIFY(m_program->animationWindow()->isVisible());
        QVERIFY(sound()->notifyHandler().isEmpty());
        QVERIFY(!sound()->isOpen());
        sendKey(QEvent::KeyRelease, Qt::Key_Space);
        QVERIFY(!m_program->animationWindow()->isVisible());
    });
    QCOMPARE(catcher.boxes().size(), 1);
}

// The page reaches the screen, frame after frame: read back from the X
// server, the page's area shows each colour of an animated page in turn.
void TestAnimationWindow::pageIsDrawnAndMoves()
{
    QFile file(QDir(programFolder()).filePath(QStringLiteral("purzel.htm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Purzel</title></head>
<body style="margin:0; background:#ff00ff"><script>
const colours = ['#ff00ff', '#00ffff'];
let frame = 0;
function next() { document.body.style.background = colours[Math.floor(++frame / 10) % 2]; requestAnimationFrame(next); }
requestAnimationFrame(next);
</script></body></html>
)");
    file.close();

    openAndRun([&] {
        waitForPage();
        QWidget *web = webView();
        const QPoint centre = web->mapToGlobal(web->rect().center());
        const auto screenColour = [&] {
            return QGuiApplication::primaryScreen()->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixelColor(0, 0);
        };
        for (const QColor colour : {QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 0, 255)})
            QTRY_COMPARE_WITH_TIMEOUT(screenColour(), colour, Timeout);
    });
}

// A browser module that is missing or broken: the window opens and reports
// why no animation shows, the tune does not start, and the program goes on.
void TestAnimationWindow::unusableBrowserModule_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << QStringLiteral("missing/purzelbunt-browser.so") << QStringLiteral("der Web-Browser fehlt");
    QTest::newRow("random bytes") << QStringLiteral("purzelbunt-browser.so") << QStringLiteral("der Web-Browser lässt sich nicht laden");
    QTest::newRow("another plugin")
        << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqgif.so")
        << QStringLiteral("ist kein Web-Browser-Modul");
}

void TestAnimationWindow::unusableBrowserModule()
{
    QFETCH(QString, module);
    QFETCH(QString, reason);
    writePage(programFolder());
    writeWebWav(programFolder());
    QFile randomBytes(m_dir->filePath(QStringLiteral("purzelbunt-browser.so")));
    QVERIFY(randomBytes.open(QIODevice::WriteOnly));
    randomBytes.write(QByteArray(4096, '\x5a'));
    randomBytes.close();
    const QString path = QDir(m_dir->path()).absoluteFilePath(module);
    if (module.startsWith(QLatin1Char('/')))
        QVERIFY2(QFile::exists(path), qPrintable(path));
    webView()->setModulePath(path);
    MessageBoxCatcher catcher;

    openAndRun([&] {
        QTRY_COMPARE_WITH_TIMEOUT(catcher.boxes().size(), 1, Timeout);
        const QString text = catcher.texts().first();
        QVERIFY2(text.startsWith(QStringLiteral("Die Animation kann nicht gezeigt werden: ")), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY(m_program->animationWindow()->isVisible());
        QVERIFY(!pageView());
        QVERIFY(sound()->notifyHandler().isEmpty());
        QVERIFY(!sound()->isOpen());
        sendKey(QEvent::KeyRelease, Qt::Key_Space);
        QVERIFY(!m_program->animationWindow()->isVisible());
    });
    QCOMPARE(catcher.boxes().size(), 1);
    // The main window goes on: a key shows its picture.
    QVERIFY(ToneFile::write(m_dir->filePath(QStringLiteral("b.wav")), {{Tone, ToneSeconds}}));
    m_program->mainWindow()->onKey('b');
    QTRY_VERIFY_WITH_TIMEOUT(sound()->isPlaying(), Timeout);
}

// The browser module's first loading holds the program for a second or more:
// the window shows painted, white with its smiley button, before it starts.
void TestAnimationWindow::paintedBeforeTheEngineStarts()
{
    writePage(programFolder());
    // The engine's start is where a missing module reports itself: at once.
    webView()->setModulePath(m_dir->filePath(QStringLiteral("missing/purzelbunt-browser.so")));
    AnimationWindow *window = m_program->animationWindow();
    const QRect strip(0, 516, 700, 40);
    QImage screenAtStart;
    const ErrorReport::Presenter boxes = ErrorReport::setPresenter([&](const QString &) {
        // What the X server shows at that moment.
        screenAtStart = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    });

    openAndRun([&] { QTRY_VERIFY_WITH_TIMEOUT(!screenAtStart.isNull(), Timeout); });
    ErrorReport::setPresenter(boxes);
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    const QImage shownStrip = screenAtStart.copy(strip.translated(origin));
    QImage white(strip.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(shownStrip, white);
    const QImage button = closeButton()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screenAtStart.copy(QRect(closeButton()->mapTo(window, QPoint(0, 0)) + origin, button.size())), button);
}

// Minimised by the window manager (openbox gives it a minimise button), the
// window would leave the program answering nothing: it comes back at once.
void TestAnimationWindow::minimisedWindowComesBack()
{
    writePage(programFolder());
    writeWebWav(programFolder());
    DesktopProbe probe{QString()};
    QVERIFY(probe.isValid());
    AnimationWindow *window = m_program->animationWindow();
    openAndRun([&] {
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), Timeout);
        bool minimised = false;
        connect(window->windowHandle(), &QWindow::windowStateChanged, this,
                [&](Qt::WindowState state) { minimised = minimised || state == Qt::WindowMinimized; });
        probe.iconify(quint32(window->winId()));
        QTRY_VERIFY_WITH_TIMEOUT(minimised, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow() && probe.isViewable(quint32(window->winId())), Timeout);
        QVERIFY(!window->windowState().testFlag(Qt::WindowMinimized));
        disconnect(window->windowHandle(), &QWindow::windowStateChanged, this, nullptr);
        verifyModal();
    });
}

// The X server repeats a held space bar; only its real release closes.
void TestAnimationWindow::heldSpaceBar()
{
    writePage(programFolder());
    XTestInput input;
    QVERIFY(input.isValid());
    openAndRun([&] {
        waitForPage();
        waitForPageFocus();
        HeldSpaceBar space(input);
        QVERIFY(space.waitForPresses(20, Timeout));
        // Presses alone, no release for Qt to guess about.
        QCOMPARE(space.releases(), 0);
        QVERIFY(m_program->animationWindow()->isVisible());
        space.release();
        QTRY_VERIFY_WITH_TIMEOUT(!m_program->animationWindow()->isVisible(), Timeout);
    });
}

int main(int argc, char **argv)
{
    // The engine refuses to start as root with its sandbox on: run as root, the
    // test switches it off for itself; the program never does.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    Application application(argc, argv);
    TestAnimationWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_animationwindow.moc"
