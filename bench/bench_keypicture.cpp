// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"
#include "controls/pictureview.h"
#include "core/codepage1252.h"
#include "core/jpegpicture.h"
#include "core/mediapath.h"
#include "main/mainwindow.h"
#include "bench/timings.h"
#include "child.h"
#include "programtestmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

// Speed of a key press to its picture on the screen: the real program on the
// media kit beside it, for every 640 x 480 JPEG picture of the kit, timed from
// the key event to the end of the first repaint that draws the fully decoded
// picture (painting and handing the pixels to the X server happen in one pass
// of the event loop) and a round trip that lets the server put them on the
// screen. The time includes what the key does besides: the picture's loading,
// the window's fitting, its sound starting (on SDL's dummy driver). Prints the
// median and the 90th percentile over every key press, for all the pictures
// and for each kind; checks no time limit, but that the window on the X
// server shows the picture when the clock stops. Needs an X display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build -R bench_keypicture -V
// bench/bench-picture.sh prints these figures beside those of libjpeg alone.
class BenchKeyPicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keyToPicture();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Key {
        QString name;
        quint8 code;
        bool progressive;
    };
    // Types `key` and waits for its picture's first complete repaint: the ms
    // from the key event to the end of that repaint, or -1 when it did not come.
    double press(const Key &key);
    // Whether the window on the X server shows the view's decoded picture, at
    // a grid of points.
    bool pictureOnScreen() const;

    std::unique_ptr<Program> m_program;
    PictureView *m_view = nullptr;
    ::Display *m_display = nullptr;
    std::vector<Key> m_keys;
    bool m_decodedPictureDrawn = false;
};

namespace {

constexpr int Rounds = 5;
constexpr int PaintTimeoutMs = 10000;

void report(const char *what, const std::vector<double> &ms)
{
    if (ms.empty())
        return;
    std::printf("key to picture, %-12s %4zu presses: median %6.1f ms, 90th percentile %6.1f ms\n", what, ms.size(),
                Timings::median(ms), Timings::percentile90(ms));
}

} // namespace

void BenchKeyPicture::initTestCase()
{
    // The kit the build puts beside the program and this benchmark.
    const QDir kit(programFolder());
    for (const QFileInfo &file : kit.entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        const std::optional<quint8> code = CodePage1252::code(file.completeBaseName().at(0));
        if (file.completeBaseName().size() != 1 || !code)
            continue;
        QFile bytes(file.filePath());
        QVERIFY2(bytes.open(QIODevice::ReadOnly), qPrintable(file.filePath()));
        const JpegPicture picture(bytes.readAll());
        if (picture.width() == 640 && picture.height() == 480)
            m_keys.push_back({file.fileName(), *code, picture.isProgressive()});
    }
    QVERIFY2(m_keys.size() >= 2, qPrintable(QStringLiteral("no 640x480 pictures of the kit in %1").arg(kit.path())));
    m_program = std::make_unique<Program>();
    m_program->start();
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY2(x11 && x11->display(), "needs an X display");
    m_display = x11->display();
    QVERIFY(QTest::qWaitForWindowExposed(m_program->mainWindow()));
    m_view = child<PictureView>(m_program->mainWindow(), QStringLiteral("pictureView"));
    m_view->installEventFilter(this);
}

void BenchKeyPicture::cleanupTestCase()
{
    if (m_view)
        m_view->removeEventFilter(this);
    m_program.reset();
}

bool BenchKeyPicture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Paint) {
        const JpegPicture *jpeg = m_view->picture().jpeg();
        m_decodedPictureDrawn = m_decodedPictureDrawn || (jpeg && jpeg->isDecoded());
    }
    return QObject::eventFilter(watched, event);
}

double BenchKeyPicture::press(const Key &key)
{
    // Wakes the wait below now and then, so that it sees its deadline.
    QTimer wake;
    wake.start(100);
    m_decodedPictureDrawn = false;
    QElapsedTimer clock;
    clock.start();
    QTest::sendKeyEvent(QTest::Click, m_program->mainWindow(), Qt::Key_unknown,
                        QString(CodePage1252::character(key.code)), Qt::NoModifier);
    // The repaint that draws the decoded picture runs inside one pass of the
    // event loop, which ends after the pixels went to the X server; a round
    // trip to the server then waits until it has put them on the screen.
    while (!m_decodedPictureDrawn && clock.elapsed() < PaintTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    XSync(m_display, False);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!m_decodedPictureDrawn || m_view->picture().width() != 640 || !m_view->picture().jpeg())
        return -1;
    return ms;
}

bool BenchKeyPicture::pictureOnScreen() const
{
    const JpegPicture *jpeg = m_view->picture().jpeg();
    if (!jpeg || !jpeg->isDecoded() || jpeg->image().isNull())
        return false;
    const QImage &decoded = jpeg->image();
    const QPoint origin = m_view->mapTo(m_view->window(), QPoint(0, 0));
    const QImage shown = m_view->screen()
                             ->grabWindow(m_view->window()->winId(), origin.x(), origin.y(), decoded.width(),
                                          decoded.height())
                             .toImage();
    if (shown.size() != decoded.size())
        return false;
    for (int y = decoded.height() / 16; y < decoded.height(); y += decoded.height() / 8) {
        for (int x = decoded.width() / 16; x < decoded.width(); x += decoded.width() / 8) {
            if ((shown.pixel(x, y) & RGB_MASK) != (decoded.pixel(x, y) & RGB_MASK))
                return false;
        }
    }
    return true;
}

void BenchKeyPicture::keyToPicture()
{
    // The first key fits the window to 640 x 480 and warms up the decoder:
    // not counted.
    QVERIFY(press(m_keys.front()) >= 0);
    std::vector<double> all, baseline, progressive;
    std::vector<std::pair<double, QString>> slowest;
    for (int round = 0; round < Rounds; ++round) {
        // Each round starts one key on, so no key follows itself (it would do nothing).
        for (size_t i = 1; i <= m_keys.size(); ++i) {
            const Key &key = m_keys[i % m_keys.size()];
            const double ms = press(key);
            QVERIFY2(ms >= 0, qPrintable(QStringLiteral("%1: no complete repaint within %2 ms")
                                             .arg(key.name).arg(PaintTimeoutMs)));
            all.push_back(ms);
            (key.progressive ? progressive : baseline).push_back(ms);
            slowest.emplace_back(ms, key.name);
        }
    }
    std::sort(slowest.rbegin(), slowest.rend());
    report("all", all);
    report("baseline", baseline);
    report("progressive", progressive);
    std::printf("key to picture, slowest: %s %.1f ms\n", qPrintable(slowest.front().second), slowest.front().first);

    // Where the clock stops, the picture is on the screen. Checked in a round
    // of its own: reading the window back between timed presses changes what
    // they cost (its large buffer, freed, makes the allocator hand the next
    // decoding fresh pages).
    for (size_t i = 1; i <= m_keys.size(); ++i) {
        const Key &key = m_keys[i % m_keys.size()];
        QVERIFY(press(key) >= 0);
        QVERIFY2(pictureOnScreen(), qPrintable(key.name));
    }
}

PURZELBUNT_TEST_MAIN(BenchKeyPicture)
#include "bench_keypicture.moc"
