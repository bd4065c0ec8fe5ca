// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "letterpicture.h"
#include "privatesway.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

// The child lock natively on Wayland: the real program, started with --lock as
// a client of a headless sway of the test's own, typed at through wtype's
// virtual keyboard. Each of sway's bindings is tried without the lock too,
// where it must act: so a row cannot pass because the binding is missing.

namespace {

constexpr int timeout = 20000;

// Bindings as desktops have them. Exiting sway and starting a terminal leave
// a file instead, which the test looks for.
const QByteArray bindings = "bindsym Mod4+Shift+e exec touch FOLDER/exit\n"
                            "bindsym Mod4+Return exec touch FOLDER/terminal\n"
                            "bindsym Mod4+2 workspace 2\n"
                            "bindsym Mod4+Shift+q kill\n"
                            "bindsym Mod1+F4 kill\n";

// Keys whose pictures are written to the program's folder, each of its own
// size: the main window takes the size of the picture it shows.
struct Letter {
    const char *text;
    QSize size;
};
const Letter letters[] = {{"a", {240, 160}}, {"b", {260, 180}}, {"c", {280, 200}}};

enum class Effect { File, Workspace, Kill };

// The palette's top-left corner from the book's, as their stored places have
// it; in the palette, the middle of its first swatch (aqua), a point of its
// cream and one of its thumb hole, which shows what lies below.
const QPoint paletteFromBook(517 - 87, 108 - 43);
const QPoint firstSwatch(164, 32);
const QPoint paletteCream(120, 72);
const QPoint thumbHole(171, 79);
const QRgb aqua = qRgb(0, 255, 255);
const QRgb cream = qRgb(245, 242, 204);
const QRgb white = qRgb(255, 255, 255);

using LetterPicture::jpeg;
using LetterPicture::writeFile;

QStringList chord(const QStringList &modifiers, const QString &key)
{
    QStringList arguments;
    for (const QString &modifier : modifiers)
        arguments << QStringLiteral("-M") << modifier;
    arguments << QStringLiteral("-k") << key;
    for (const QString &modifier : modifiers)
        arguments << QStringLiteral("-m") << modifier;
    return arguments;
}

} // namespace

class TestWaylandLock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void shortcuts_data();
    void shortcuts();
    void paletteStaysAboveTheBook();
    void closeRequests_data();
    void closeRequests();
    void keyboardGrabIsAnnouncedOnXWayland();

private:
    // Starts the program, with --lock when `locked`, and waits until its main
    // window has the keyboard and has shown a letter's picture: the program
    // then has asked sway for whatever its lock asks. `x11`: through sway's
    // XWayland.
    bool startProgram(bool locked, bool x11 = false);
    QList<PrivateSway::View> programViews() const;
    std::optional<PrivateSway::View> mainView() const;
    // Types the next of the letters and waits for the main window to show its picture.
    bool typeLetter();
    QString standardError() const;

    std::unique_ptr<PrivateSway> m_sway;
    QTemporaryDir m_folder;
    QProcess m_program;
    qint64 m_main = 0;
    int m_nextLetter = 0;
};

void TestWaylandLock::initTestCase()
{
    QString why;
    if (!PrivateSway::isInstalled(why))
        QSKIP(qPrintable(why));
    QVERIFY(m_folder.isValid());
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/purzelbunt"),
                        m_folder.filePath(QStringLiteral("purzelbunt"))));
    for (const Letter &letter : letters)
        QVERIFY(writeFile(m_folder.filePath(QLatin1String(letter.text) + QStringLiteral(".jpg")), jpeg(letter.size)));
    m_sway = std::make_unique<PrivateSway>(bindings);
    QVERIFY2(m_sway->start(why), qPrintable(why));
}

void TestWaylandLock::cleanup()
{
    m_program.kill();
    m_program.waitForFinished(timeout);
    if (!m_sway)
        return;
    m_sway->message(QStringLiteral("command"), {QStringLiteral("workspace 1")});
    QTRY_COMPARE_WITH_TIMEOUT(m_sway->focusedWorkspace(), QStringLiteral("1"), timeout);
    for (const QString &name : QDir(m_sway->folder()).entryList(QDir::Files))
        QVERIFY(QFile::remove(m_sway->folder() + u'/' + name));
    QTRY_VERIFY_WITH_TIMEOUT(programViews().isEmpty(), timeout);
}

bool TestWaylandLock::startProgram(bool locked, bool x11)
{
    m_nextLetter = 0;
    QProcessEnvironment environment = m_sway->environment();
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    // Without the lock the program stays on X11 unless told: there is no
    // XWayland here, and the bindings are to be proven on the same client.
    // Locked, it chooses Wayland itself.
    if (x11) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), m_sway->xDisplay());
    } else if (!locked) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    }
    m_program.setProcessEnvironment(environment);
    m_program.setStandardOutputFile(QProcess::nullDevice());
    m_program.setStandardErrorFile(m_folder.filePath(QStringLiteral("stderr.txt")));
    m_program.setWorkingDirectory(m_folder.path());
    m_program.start(m_folder.filePath(QStringLiteral("purzelbunt")),
                    locked ? QStringList {QStringLiteral("--lock")} : QStringList {});
    if (!m_program.waitForStarted(timeout))
        return false;
    if (!QTest::qWaitFor(
            [&] {
                const QList<PrivateSway::View> views = programViews();
                return views.size() == 1 && views.front().focused;
            },
            timeout)) {
        qWarning("the main window does not come with the keyboard: %s", qPrintable(standardError()));
        return false;
    }
    m_main = programViews().front().id;
    return typeLetter();
}

QList<PrivateSway::View> TestWaylandLock::programViews() const
{
    QList<PrivateSway::View> views = m_sway->views();
    views.removeIf([&](const PrivateSway::View &view) {
        return m_program.state() != QProcess::Running || view.pid != m_program.processId();
    });
    return views;
}

std::optional<PrivateSway::View> TestWaylandLock::mainView() const
{
    for (const PrivateSway::View &view : programViews()) {
        if (view.id == m_main)
            return view;
    }
    return std::nullopt;
}

bool TestWaylandLock::typeLetter()
{
    const Letter &letter = letters[m_nextLetter++ % std::size(letters)];
    if (!m_sway->type({QLatin1String(letter.text)}))
        return false;
    // Sway's rect holds the window's frame: its border around the client area.
    const bool shown = QTest::qWaitFor(
        [&] {
            const std::optional<PrivateSway::View> view = mainView();
            return view && view->rect.width() >= letter.size.width() && view->rect.width() <= letter.size.width() + 8
                   && view->rect.height() >= letter.size.height();
        },
        timeout);
    if (!shown)
        qWarning("the picture of %s is not shown", letter.text);
    return shown;
}

QString TestWaylandLock::standardError() const
{
    QFile file(m_folder.filePath(QStringLiteral("stderr.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

void TestWaylandLock::shortcuts_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<Effect>("effect");
    QTest::addColumn<QString>("file");

    const QStringList logo {QStringLiteral("logo")}, logoShift {QStringLiteral("logo"), QStringLiteral("shift")};
    const struct {
        const char *name;
        QStringList keys;
        Effect effect;
        QString file;
    } rows[] = {
        {"exit (Super+Shift+E)", chord(logoShift, QStringLiteral("e")), Effect::File, QStringLiteral("exit")},
        {"terminal (Super+Return)", chord(logo, QStringLiteral("Return")), Effect::File, QStringLiteral("terminal")},
        {"workspace switch (Super+2)", chord(logo, QStringLiteral("2")), Effect::Workspace, {}},
        {"kill window (Super+Shift+Q)", chord(logoShift, QStringLiteral("q")), Effect::Kill, {}},
        {"close (Alt+F4)", chord({QStringLiteral("alt")}, QStringLiteral("F4")), Effect::Kill, {}},
    };
    for (const bool locked : {false, true}) {
        for (const auto &row : rows) {
            QTest::addRow("%s, %s", row.name, locked ? "locked" : "unlocked")
                << locked << row.keys << row.effect << row.file;
        }
    }
}

void TestWaylandLock::shortcuts()
{
    QFETCH(bool, locked);
    QFETCH(QStringList, keys);
    QFETCH(Effect, effect);
    QFETCH(QString, file);

    QVERIFY(startProgram(locked));
    QVERIFY(m_sway->type(keys));
    const auto acted = [&] {
        switch (effect) {
        case Effect::File:
            return QFile::exists(m_sway->folder() + u'/' + file);
        case Effect::Workspace:
            return m_sway->focusedWorkspace() != u"1";
        case Effect::Kill:
            return m_program.state() == QProcess::NotRunning;
        }
        return false;
    };
    if (!locked) {
        QTRY_VERIFY_WITH_TIMEOUT(acted(), timeout);
        return;
    }
    // The letter after the chord reaches the program after it: by then sway
    // has acted on the chord, had it been its own.
    QVERIFY(typeLetter());
    QVERIFY(!acted());
    QVERIFY(standardError().contains(QStringLiteral("Child lock: to quit, type purzelbunt")));
    QVERIFY2(!standardError().contains(QStringLiteral("child lock is off")), qPrintable(standardError()));
}

void TestWaylandLock::paletteStaysAboveTheBook()
{
    QVERIFY(startProgram(true));
    QVERIFY(m_sway->type({QStringLiteral("#")}));
    // The palette is part of the book's surface: two windows in sway's tree.
    QTRY_COMPARE_WITH_TIMEOUT(programViews().size(), 2, timeout);
    QCOMPARE(programViews().front().id, m_main);
    // Sway may still be placing the book's frame: its place is read anew.
    const auto paletteShows = [&] {
        const QPoint palette = programViews().back().content.topLeft() + paletteFromBook;
        const QImage screen = m_sway->screenshot();
        return screen.pixel(palette + firstSwatch) == aqua && screen.pixel(palette + paletteCream) == cream
               && screen.pixel(palette + thumbHole) != cream && screen.pixel(palette + thumbHole) != white;
    };
    QTRY_VERIFY_WITH_TIMEOUT(paletteShows(), timeout);
    // Sway raises the window it gives the keyboard: the palette stays above the book.
    m_sway->message(QStringLiteral("command"), {QStringLiteral("[con_id=%1] focus").arg(programViews().back().id)});
    QTRY_VERIFY_WITH_TIMEOUT(programViews().back().focused, timeout);
    QTRY_VERIFY_WITH_TIMEOUT(paletteShows(), timeout);
    // The space bar puts both away, and the main window takes the keys again.
    QVERIFY(m_sway->type(chord({}, QStringLiteral("space"))));
    QTRY_COMPARE_WITH_TIMEOUT(programViews().size(), 1, timeout);
    QVERIFY(typeLetter());
}

void TestWaylandLock::closeRequests_data()
{
    QTest::addColumn<bool>("locked");
    QTest::newRow("unlocked") << false;
    QTest::newRow("locked") << true;
}

// What a title bar's close box or a window menu asks: locked, the main window
// stays, and with it the program.
void TestWaylandLock::closeRequests()
{
    QFETCH(bool, locked);
    QVERIFY(startProgram(locked));
    m_sway->message(QStringLiteral("command"), {QStringLiteral("[con_id=%1] kill").arg(m_main)});
    if (!locked) {
        QTRY_COMPARE_WITH_TIMEOUT(m_program.state(), QProcess::NotRunning, timeout);
        return;
    }
    // The program has read the request before it reads the letter typed after it.
    QVERIFY(typeLetter());
    QVERIFY(mainView().has_value());
}

// Through XWayland the lock tells GNOME's mutter before its keyboard grab that
// the grab is wanted: a client message to the root window, which sway's
// XWayland passes on like any other.
void TestWaylandLock::keyboardGrabIsAnnouncedOnXWayland()
{
    if (m_sway->xDisplay().isEmpty())
        QSKIP("Xwayland (or, under root, xhost) is not installed (scripts/install-deps.sh installs them)");
    xcb_connection_t *connection = xcb_connect(qPrintable(m_sway->xDisplay()), nullptr);
    QVERIFY2(!xcb_connection_has_error(connection), qPrintable(m_sway->xDisplay() + u' ' + m_sway->log()));
    const auto disconnect = qScopeGuard([&] { xcb_disconnect(connection); });
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const char name[] = "_XWAYLAND_MAY_GRAB_KEYBOARD";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr);
    QVERIFY(atom);
    const xcb_atom_t mayGrab = atom->atom;
    std::free(atom);

    QVERIFY(startProgram(true, true));
    QVERIFY(standardError().contains(QStringLiteral("on a Wayland desktop")));
    bool announced = false;
    const auto readEvents = [&] {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
                announced = announced
                            || (message->type == mayGrab && message->format == 32 && message->data.data32[0] == 1);
            }
            std::free(event);
        }
        return announced;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readEvents(), timeout);
}

QTEST_GUILESS_MAIN(TestWaylandLock)
#include "tst_waylandlock.moc"
