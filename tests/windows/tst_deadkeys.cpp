// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main/mainwindow.h"
#include "programfixture.h"
#include "programtestmain.h"
#include "xtestinput.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <optional>

// Dead keys through the real X server: a German layout set with setxkbmap, the
// keys sent with XTest, composed by Qt's input context as a user's would be.
class TestDeadKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void composedKeys_data();
    void composedKeys();

private:
    static bool setLayout(const QString &layout, const QString &variant);

    QString m_oldLayout;
    QString m_oldVariant;
    std::optional<XTestInput> m_input;
    ProgramFixture m_fixture;
};

bool TestDeadKeys::setLayout(const QString &layout, const QString &variant)
{
    return QProcess::execute(QStringLiteral("setxkbmap"),
                             {QStringLiteral("-layout"), layout, QStringLiteral("-variant"), variant})
        == 0;
}

void TestDeadKeys::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    QProcess query;
    query.start(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
    QVERIFY2(query.waitForFinished() && query.exitCode() == 0, "setxkbmap -query failed");
    const QString settings = QString::fromLocal8Bit(query.readAllStandardOutput());
    const auto field = [&](const char *name) {
        return QRegularExpression(QStringLiteral("^%1:\\s*(\\S*)").arg(QLatin1String(name)),
                                  QRegularExpression::MultilineOption)
            .match(settings)
            .captured(1);
    };
    m_oldLayout = field("layout");
    m_oldVariant = field("variant");
    QVERIFY(setLayout(QStringLiteral("de"), QString()));
    // Made after the change, so that its key lookup reads the German layout.
    m_input.emplace();
    if (!m_input->isValid())
        QSKIP("needs the XTEST extension");
}

void TestDeadKeys::cleanupTestCase()
{
    if (!m_oldLayout.isEmpty())
        setLayout(m_oldLayout, m_oldVariant);
}

void TestDeadKeys::init()
{
    QVERIFY(m_fixture.start());
}

void TestDeadKeys::cleanup()
{
    m_fixture.stop();
}

void TestDeadKeys::composedKeys_data()
{
    QTest::addColumn<QStringList>("keysyms");
    // The remembered key after each keysym, -1 where it must not change yet
    // (a dead key waits for the next key).
    QTest::addColumn<QList<int>>("lastKeys");

    QTest::newRow("circumflex, a") << QStringList{"dead_circumflex", "a"} << QList<int>{-1, 0xE2};
    QTest::newRow("acute, e") << QStringList{"dead_acute", "e"} << QList<int>{-1, 0xE9};
    QTest::newRow("grave, E") << QStringList{"dead_grave", "E"} << QList<int>{-1, 0xC8};
    QTest::newRow("circumflex, space") << QStringList{"dead_circumflex", "space"} << QList<int>{-1, '^'};
    QTest::newRow("acute, acute") << QStringList{"dead_acute", "dead_acute"} << QList<int>{-1, 0xB4};
    QTest::newRow("grave, space") << QStringList{"dead_grave", "space"} << QList<int>{-1, '`'};
    QTest::newRow("plain letter after a composed one")
        << QStringList{"dead_circumflex", "o", "b"} << QList<int>{-1, 0xF4, 'b'};
    QTest::newRow("umlaut key") << QStringList{"adiaeresis"} << QList<int>{0xE4};
}

void TestDeadKeys::composedKeys()
{
    QFETCH(QStringList, keysyms);
    QFETCH(QList<int>, lastKeys);

    const MainWindow *window = m_fixture.mainWindow();
    for (qsizetype i = 0; i < keysyms.size(); ++i) {
        QVERIFY2(m_input->type(qPrintable(keysyms[i])), qPrintable(keysyms[i]));
        if (lastKeys[i] >= 0)
            QTRY_COMPARE(int(window->lastKey()), lastKeys[i]);
    }
}

PURZELBUNT_TEST_MAIN(TestDeadKeys)
#include "tst_deadkeys.moc"
