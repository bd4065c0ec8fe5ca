// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/pictureview.h"
#include "main/mainwindow.h"
#include "sound/soundplayer.h"
#include "child.h"
#include "environmentoverride.h"
#include "programfixture.h"
#include "programtestmain.h"
#include "tonefile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The parents' folder ($XDG_DATA_HOME/purzelbunt) over the kit in the running
// program: what it holds is what a key shows and plays, the kit gives the rest.
class TestParentsFolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parentsFileShadowsTheKit_data();
    void parentsFileShadowsTheKit();
    void fileDroppedInIsFoundAtTheNextKey();

private:
    void type(QChar character);
    QString parentsPath(const QString &name) const { return m_data->filePath(QStringLiteral("purzelbunt/") + name); }
    void writeJpeg(const QString &path, const QSize &size);
    PictureView *pictureView() const { return child<PictureView>(m_fixture.mainWindow(), QStringLiteral("pictureView")); }

    ProgramFixture m_fixture;
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<EnvironmentOverride> m_dataHome;
    std::unique_ptr<EnvironmentOverride> m_dataDirs;
};

void TestParentsFolder::init()
{
    m_data = std::make_unique<QTemporaryDir>();
    QVERIFY(m_data->isValid());
    QVERIFY(QDir().mkpath(parentsPath(QString())));
    m_dataHome = std::make_unique<EnvironmentOverride>("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
    // No household folder of the machine's reaches the test.
    m_dataDirs = std::make_unique<EnvironmentOverride>("XDG_DATA_DIRS", QFile::encodeName(m_data->filePath("none")));
    QVERIFY(m_fixture.start());
}

void TestParentsFolder::cleanup()
{
    m_fixture.stop();
    m_dataDirs.reset();
    m_dataHome.reset();
    m_data.reset();
}

void TestParentsFolder::type(QChar character)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QApplication::sendEvent(m_fixture.mainWindow(), &press);
}

void TestParentsFolder::writeJpeg(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ProgramFixture::encoded(image, "jpeg"));
}

// The kit holds the key's picture and sound; the parents' folder a picture of
// its own under the name as another system spells it.
void TestParentsFolder::parentsFileShadowsTheKit_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kitName");
    QTest::addColumn<QString>("parentsName");

    QTest::newRow("same name") << "u" << "u.jpg" << "u.jpg";
    QTest::newRow("upper case from a Windows stick") << "u" << "u.jpg" << "U.JPG";
    QTest::newRow("decomposed from a Mac") << QString::fromUtf8("\u00f6") << QString::fromUtf8("\u00f6.jpg")
                                           << QString::fromUtf8("o\u0308.jpg");
}

void TestParentsFolder::parentsFileShadowsTheKit()
{
    QFETCH(QString, key);
    QFETCH(QString, kitName);
    QFETCH(QString, parentsName);
    writeJpeg(m_fixture.path(kitName), QSize(320, 240));
    const QString kitSound = m_fixture.path(QString(kitName).replace(QStringLiteral(".jpg"), QStringLiteral(".wav")));
    QVERIFY(ToneFile::write(kitSound, {{440, 2.0}}));
    writeJpeg(parentsPath(parentsName), QSize(200, 150));

    type(key.front());

    QCOMPARE(pictureView()->picture().width(), 200);
    QTRY_COMPARE(m_fixture.mainWindow()->size(), QSize(200, 150));
    // The parents gave no sound: the kit's plays.
    QCOMPARE(m_fixture.soundPlayer()->fileName(), kitSound);
}

void TestParentsFolder::fileDroppedInIsFoundAtTheNextKey()
{
    writeJpeg(m_fixture.path("b.jpg"), QSize(320, 240));
    type(u'b');
    QCOMPARE(pictureView()->picture().width(), 320);
    writeJpeg(parentsPath("b.jpg"), QSize(200, 150));
    type(u'+');
    type(u'b');
    QCOMPARE(pictureView()->picture().width(), 200);
}

PURZELBUNT_TEST_MAIN(TestParentsFolder)
#include "tst_parentsfolder.moc"
