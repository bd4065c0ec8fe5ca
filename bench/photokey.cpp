// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One key press to a photo's final picture, in a process of its own so that its
// peak memory is the photo's: the real program reads its media from FOLDER, the
// key KEY is typed, and the clock runs from the key event to the end of the
// repaint that draws the fully decoded picture and a round trip that lets the X
// server put it on the screen (as bench_keypicture times the kit's pictures).
// Prints that time and the process's peak resident memory (VmHWM) before the
// key and at the end. Needs an X display; bench-picture.sh runs it for its
// large photos, on this build and on another one built from an older commit.
//   SDL_AUDIODRIVER=dummy photokey FOLDER KEY

#include "app/application.h"
#include "app/program.h"
#include "controls/pictureview.h"
#include "core/jpegpicture.h"
#include "core/mediapath.h"
#include "main/mainwindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <X11/Xlib.h>
// Xlib's event-type macros would shadow QEvent's names.
#undef KeyPress
#undef KeyRelease

#include <cstdio>

namespace {

constexpr qint64 TimeoutMs = 300'000;

// The process's peak resident memory in MB, from /proc/self/status.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Notes the first repaint of the view that draws its decoded JPEG picture.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(PictureView *view) : m_view(view) { view->installEventFilter(this); }
    bool drawn() const { return m_drawn; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::Paint) {
            const JpegPicture *jpeg = m_view->picture().jpeg();
            m_drawn = m_drawn || (jpeg && jpeg->isDecoded());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    PictureView *m_view;
    bool m_drawn = false;
};

} // namespace

int main(int argc, char **argv)
{
    Application application(argc, argv);
    if (argc != 3 || argv[2][0] == 0) {
        std::fprintf(stderr, "usage: photokey FOLDER KEY\n");
        return 2;
    }
    QString folder = QFile::decodeName(argv[1]);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    setProgramFolder(folder);
    Program program;
    program.start();
    MainWindow *window = program.mainWindow();
    // Wakes the waits below now and then, so that they see their deadlines.
    QTimer wake;
    wake.start(100);
    QElapsedTimer clock;
    clock.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && clock.elapsed() < TimeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    auto *view = window->findChild<PictureView *>(QStringLiteral("pictureView"));
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!view || !x11 || !x11->display()) {
        std::fprintf(stderr, "photokey: needs an X display\n");
        return 1;
    }
    const PaintWatch watch(view);
    const double before = peakMegabytes();

    clock.restart();
    const QString text = QString::fromLatin1(argv[2], 1);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &release);
    while (!watch.drawn() && clock.elapsed() < TimeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    XSync(x11->display(), False);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!watch.drawn()) {
        std::fprintf(stderr, "photokey: no decoded picture within %lld ms\n", TimeoutMs);
        return 1;
    }
    const JpegPicture *jpeg = view->picture().jpeg();
    std::printf("key to final picture %.1f ms, peak memory %.1f MB (%.1f MB before the key), "
                "picture %dx%d decoded at %dx%d, shown at %dx%d\n",
                ms, peakMegabytes(), before, jpeg->width(), jpeg->height(), jpeg->image().width(),
                jpeg->image().height(), view->width(), view->height());
    return 0;
}
