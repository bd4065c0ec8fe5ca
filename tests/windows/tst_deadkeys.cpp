// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "book/colouringbookwindow.h"
#include "child.h"
#include "controls/pictureview.h"
#include "main/mainwindow.h"
#include "programfixture.h"
#include "programtestmain.h"
#include "sound/soundplayer.h"
#include "tonefile.h"
#include "xtestinput.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {

// The layout of this run: German unless PURZELBUNT_TEST_KEYBOARD_LAYOUT names
// another ("fr").
QString runLayout()
{
    return qEnvironmentVariable("PURZELBUNT_TEST_KEYBOARD_LAYOUT", QStringLiteral("de"));
}

// The one sound file of the fixture folder: a key that plays it has acted.
const QString accentSound = QStringLiteral("^.wav");

} // namespace

// Dead keys through the real X server: a German or French layout set with
// setxkbmap, the keys sent with XTest, composed as on the Windows keyboard.
class TestDeadKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void composedKeys_data();
    void composedKeys();
    void composedKeysWaitTheirTurn();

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
    QVERIFY(setLayout(runLayout(), QString()));
    // Made after the change, so that its key lookup reads the new layout.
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
    QVERIFY(ToneFile::write(m_fixture.path(accentSound), {{440, 0.2}}));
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
    // Whether the circumflex acted on its own: "^.wav" played.
    QTest::addColumn<bool>("circumflexPlayed");

    const auto row = [](const char *layout, const char *name, const QStringList &keysyms,
                        const QList<int> &lastKeys, bool circumflexPlayed = false) {
        if (runLayout() == QLatin1String(layout))
            QTest::newRow(name) << keysyms << lastKeys << circumflexPlayed;
    };
    row("de", "circumflex, a", {"dead_circumflex", "a"}, {-1, 0xE2});
    row("de", "acute, e", {"dead_acute", "e"}, {-1, 0xE9});
    row("de", "grave, E", {"dead_grave", "E"}, {-1, 0xC8});
    row("de", "circumflex, space", {"dead_circumflex", "space"}, {-1, '^'}, true);
    // Not the apostrophe of X's compose table, which would open the book.
    row("de", "acute, space", {"dead_acute", "space"}, {-1, 0xB4});
    row("de", "grave, space", {"dead_grave", "space"}, {-1, '`'});
    row("de", "acute, acute", {"dead_acute", "dead_acute"}, {-1, 0xB4});
    row("de", "circumflex, letter it does not combine with", {"dead_circumflex", "k"}, {-1, 'k'}, true);
    row("de", "circumflex, digit", {"dead_circumflex", "1"}, {-1, '1'}, true);
    row("de", "plain letter after a composed one", {"dead_circumflex", "o", "b"}, {-1, 0xF4, 'b'});
    row("de", "umlaut key", {"adiaeresis"}, {0xE4});
    row("fr", "circumflex, e", {"dead_circumflex", "e"}, {-1, 0xEA});
    row("fr", "diaeresis, i", {"dead_diaeresis", "i"}, {-1, 0xEF});
    // Not the double quote of X's compose table.
    row("fr", "diaeresis, space", {"dead_diaeresis", "space"}, {-1, 0xA8});
    row("fr", "circumflex, space", {"dead_circumflex", "space"}, {-1, '^'}, true);
    row("fr", "circumflex, letter it does not combine with", {"dead_circumflex", "k"}, {-1, 'k'}, true);
    row("fr", "e acute key", {"eacute"}, {0xE9});
}

void TestDeadKeys::composedKeys()
{
    QFETCH(QStringList, keysyms);
    QFETCH(QList<int>, lastKeys);
    QFETCH(bool, circumflexPlayed);

    const MainWindow *window = m_fixture.mainWindow();
    for (qsizetype i = 0; i < keysyms.size(); ++i) {
        QVERIFY2(m_input->type(qPrintable(keysyms[i])), qPrintable(keysyms[i]));
        if (lastKeys[i] >= 0)
            QTRY_COMPARE(int(window->lastKey()), lastKeys[i]);
    }
    // The accent acts before the key after it, which acts last.
    QCOMPARE(QFileInfo(m_fixture.soundPlayer()->fileName()).fileName(), circumflexPlayed ? accentSound : QString());
    QVERIFY(!m_fixture.colouringBook()->isVisible());
}

void TestDeadKeys::composedKeysWaitTheirTurn()
{
    // Keys typed while a large picture decodes are acted on after it, in the
    // order they came: a composed letter as well as a plain one.
    QImage picture(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QVERIFY(m_fixture.writeFile(QStringLiteral("a.jpg"), ProgramFixture::encoded(picture, "jpeg")));
    MainWindow *window = m_fixture.mainWindow();
    QStringList log;
    connect(child<PictureView>(window, QStringLiteral("pictureView")), &PictureView::decodingProgress, this,
            [&](ProgressStage stage, int percent) {
                if (stage == ProgressStage::Starting) {
                    for (const char *keysym : {"b", "dead_circumflex", "e"})
                        m_input->type(keysym);
                } else if (stage == ProgressStage::Ending) {
                    log << QStringLiteral("end %1, last key %2").arg(percent).arg(window->lastKey());
                }
            });

    window->showPicture(QStringLiteral("a.jpg"));
    QTRY_COMPARE(log.size(), 1);
    QCOMPARE(log, QStringList{"end 100, last key 0"});
    QTRY_COMPARE(int(window->lastKey()), 0xEA);
}

PURZELBUNT_TEST_MAIN(TestDeadKeys)
#include "tst_deadkeys.moc"
