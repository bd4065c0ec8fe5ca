// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktopprobe.h"
#include "privatedesktop.h"
#include "xtestinput.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int timeout = 30000;
// The book's client area.
constexpr QSize bookSize(460, 508);

} // namespace

// What the window manager shows in the title bar of the colouring book, which
// has no title: the program as a child process on an X server of the test's
// own, under openbox, IceWM or Xfwm4 (tst_windowmanagertitle_<name>).
class TestWindowManagerTitle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void bookTitleIsBlank();

private:
    std::unique_ptr<PrivateDesktop> m_desktop;
    std::unique_ptr<DesktopProbe> m_probe;
    std::unique_ptr<XTestInput> m_input;
    QTemporaryDir m_folder;
    QProcess m_program;
};

void TestWindowManagerTitle::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_desktop = std::make_unique<PrivateDesktop>(PrivateDesktop::ofThisRun());
    QString why;
    QVERIFY2(m_desktop->start(m_probe, m_input, why), qPrintable(why));
}

void TestWindowManagerTitle::cleanupTestCase()
{
    m_program.kill();
    m_program.waitForFinished(timeout);
}

void TestWindowManagerTitle::bookTitleIsBlank()
{
    QProcessEnvironment environment = m_desktop->environment();
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_program.setProcessEnvironment(environment);
    m_program.setWorkingDirectory(m_folder.path());
    m_program.setStandardOutputFile(QProcess::nullDevice());
    m_program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/purzelbunt"), {});
    QVERIFY(m_program.waitForStarted(timeout));
    quint32 main = 0;
    QTRY_VERIFY_WITH_TIMEOUT((main = m_probe->activeWindow()) && m_probe->pidOf(main) == m_program.processId(),
                             timeout);

    QVERIFY(m_input->type("numbersign"));
    quint32 book = 0;
    QTRY_VERIFY_WITH_TIMEOUT((book = m_probe->activeWindow()) && book != main
                                 && m_probe->pidOf(book) == m_program.processId(),
                             timeout);
    QCOMPARE(m_probe->rect(book).size(), bookSize);
    QVERIFY(m_probe->syncWithWindowManager());
    // The name the window manager shows where it says so (openbox), the
    // window's own otherwise.
    const QByteArray shown = m_probe->text(book, "_NET_WM_VISIBLE_NAME").value_or(m_probe->title(book).toUtf8());
    QVERIFY2(shown.trimmed().isEmpty(), shown.constData());
}

QTEST_GUILESS_MAIN(TestWindowManagerTitle)

#include "tst_windowmanagertitle.moc"
