// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/mediapath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestMediaPath : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lookup_data();
    void lookup();
    void lookupInGivenFolder_data();
    void lookupInGivenFolder();
    void namesThatNameNoFile_data();
    void namesThatNameNoFile();
    void findsFilesAddedLater();
    void defaultFolderIsTheExecutables();

private:
    void createFile(const QString &name);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMediaPath::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    setProgramFolder(m_dir->path());
}

void TestMediaPath::cleanup()
{
    setProgramFolder(QString());
}

void TestMediaPath::createFile(const QString &name)
{
    QFile file(m_dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

void TestMediaPath::lookup_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found"); // empty: no file

    QTest::newRow("exact") << QStringList{"a.jpg"} << QStringList{} << "a.jpg" << "a.jpg";
    QTest::newRow("missing") << QStringList{"b.jpg"} << QStringList{} << "a.jpg" << "";
    QTest::newRow("upper name finds lower file") << QStringList{"mb1.bmp"} << QStringList{} << "MB1.BMP" << "mb1.bmp";
    QTest::newRow("lower name finds upper file") << QStringList{"A.JPG"} << QStringList{} << "a.jpg" << "A.JPG";
    QTest::newRow("exact match wins") << QStringList{"A.jpg", "a.jpg"} << QStringList{} << "a.jpg" << "a.jpg";
    QTest::newRow("first in byte order") << QStringList{"a.JPG", "A.jpg"} << QStringList{} << "a.jpg" << "A.jpg";
    QTest::newRow("folder does not count") << QStringList{} << QStringList{"a.jpg"} << "a.jpg" << "";
    QTest::newRow("folder passed over for a file") << QStringList{"A.jpg"} << QStringList{"a.jpg"} << "a.jpg" << "A.jpg";
    QTest::newRow("only A to Z fold") << QStringList{QString::fromUtf8("Ä.jpg")} << QStringList{} << QString::fromUtf8("ä.jpg") << "";
    QTest::newRow("non-ASCII exact") << QStringList{QString::fromUtf8("ä.jpg")} << QStringList{} << QString::fromUtf8("ä.jpg") << QString::fromUtf8("ä.jpg");
    QTest::newRow("punctuation unchanged") << QStringList{"[.jpg"} << QStringList{} << "{.jpg" << "";
    QTest::newRow("control character") << QStringList{QString(QChar(8)) + ".wav"} << QStringList{} << QString(QChar(8)) + ".wav" << QString(QChar(8)) + ".wav";
}

void TestMediaPath::lookup()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QString, name);
    QFETCH(QString, found);
    for (const QString &file : files)
        createFile(file);
    for (const QString &folder : folders)
        QVERIFY(QDir(m_dir->path()).mkdir(folder));

    const QString expected = found.isEmpty() ? QString() : m_dir->path() + QLatin1Char('/') + found;
    QCOMPARE(mediaPath(name), expected);
}

// The same lookups in a folder named to the call, while the program folder is
// another one that holds every name: only the given folder answers.
void TestMediaPath::lookupInGivenFolder_data()
{
    lookup_data();
}

void TestMediaPath::lookupInGivenFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QString, name);
    QFETCH(QString, found);
    QTemporaryDir given;
    QVERIFY(given.isValid());
    for (const QString &file : files) {
        QFile created(given.filePath(file));
        QVERIFY(created.open(QIODevice::WriteOnly));
    }
    for (const QString &folder : folders)
        QVERIFY(QDir(given.path()).mkdir(folder));
    createFile(name);

    const QString folder = given.path() + QLatin1Char('/');
    QCOMPARE(mediaPathIn(folder, name), found.isEmpty() ? QString() : folder + found);
    QCOMPARE(programFolder(), m_dir->path() + QLatin1Char('/'));
}

void TestMediaPath::namesThatNameNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("code 0") << QString(QChar(0)) + ".jpg";
    QTest::newRow("code 0 inside") << QStringLiteral("a") + QChar(0) + ".jpg";
    QTest::newRow("parent folder") << QStringLiteral("../a.jpg");
    QTest::newRow("sub folder") << QStringLiteral("sub/a.jpg");
}

void TestMediaPath::namesThatNameNoFile()
{
    QFETCH(QString, name);
    createFile("a.jpg");
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    QFile::copy(m_dir->filePath("a.jpg"), m_dir->filePath("sub/a.jpg"));
    QCOMPARE(mediaPath(name), QString());
}

void TestMediaPath::findsFilesAddedLater()
{
    QCOMPARE(mediaPath("z.wav"), QString());
    createFile("Z.WAV");
    QCOMPARE(mediaPath("z.wav"), m_dir->filePath("Z.WAV"));
    QVERIFY(QFile::remove(m_dir->filePath("Z.WAV")));
    QCOMPARE(mediaPath("z.wav"), QString());
}

void TestMediaPath::defaultFolderIsTheExecutables()
{
    setProgramFolder(QString());
    QCOMPARE(programFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

QTEST_GUILESS_MAIN(TestMediaPath)
#include "tst_mediapath.moc"
