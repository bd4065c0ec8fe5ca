// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/errorreport.h"
#include "core/programerror.h"
#include "sound/sounddeviceerror.h"

#include <QTest>

#include <stdexcept>

// Checks how an error text is finished for display and how a guard turns exceptions into shown
// messages. Around every test row a presenter that collects texts in m_shown takes the place of
// the installed one, which is put back afterwards. The guard test throws inside one guarded call
// and then makes a second one.
class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void text_data();
    void text();
    void guardReportsAndGoesOn_data();
    void guardReportsAndGoesOn();

private:
    QStringList m_shown;
    ErrorReport::Presenter m_previous;
};

void TestErrorReport::init()
{
    m_shown.clear();
    // The lambda holds a pointer to this object, so it must not stay installed once the object is
    // gone. The presenter it replaces is kept for cleanup().
    m_previous = ErrorReport::setPresenter([this](const QString &text) { m_shown << text; });
}

void TestErrorReport::cleanup()
{
    ErrorReport::setPresenter(m_previous);
}

void TestErrorReport::text_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A full stop is added if the last character's code is above that of the full stop, 0x2E. So
    // "/" (0x2F) gets one and "-" (0x2D) does not.
    QTest::newRow("letter") << "Stream-Lesefehler" << "Stream-Lesefehler.";
    QTest::newRow("digit") << "JPEG-Fehler #53" << "JPEG-Fehler #53.";
    QTest::newRow("full stop") << "Format not recognised." << "Format not recognised.";
    QTest::newRow("slash is above the full stop") << "a/" << "a/.";
    QTest::newRow("hyphen is below") << "a-" << "a-";
    QTest::newRow("exclamation is below") << "Achtung!" << "Achtung!";
    QTest::newRow("blank is below") << "a " << "a ";
    QTest::newRow("umlaut") << QString::fromUtf8("Gerät") << QString::fromUtf8("Gerät.");
    QTest::newRow("empty") << "" << "";
}

void TestErrorReport::text()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorReport::text(message), shown);
}

void TestErrorReport::guardReportsAndGoesOn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("program error") << 0 << QStringList{"Kein MCI-Gerät geöffnet."};
    QTest::newRow("silent kind") << 1 << QStringList{};
    QTest::newRow("standard exception") << 2 << QStringList{"out of range."};
    QTest::newRow("no exception") << 3 << QStringList{};
}

void TestErrorReport::guardReportsAndGoesOn()
{
    QFETCH(int, kind);
    QFETCH(QStringList, shown);

    bool stepAfterFailureRan = false;
    bool nextHandlerRan = false;
    ErrorReport::guard([&] {
        switch (kind) {
        case 0: throw SoundDeviceError(QString::fromUtf8("Kein MCI-Gerät geöffnet"));
        case 1: throw SilentAbort();
        case 2: throw std::out_of_range("out of range");
        default: break;
        }
        // Reached with kind 3 alone, since the other three cases leave the lambda by throwing.
        stepAfterFailureRan = true;
    });
    ErrorReport::guard([&] { nextHandlerRan = true; });

    QCOMPARE(m_shown, shown);
    QCOMPARE(stepAfterFailureRan, kind == 3);
    QVERIFY(nextHandlerRan);
}

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
