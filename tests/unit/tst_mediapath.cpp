// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/medialayers.h"
#include "core/mediapath.h"

#include "environmentoverride.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks how a media name becomes the path of a file, using real files in scratch folders. Qt Test
// runs the private slots; one whose name ends in _data fills the table whose rows the slot without
// that ending fetches. init() makes a fresh folder the program folder before a row runs, so files
// from one row cannot answer for another, and cleanup() resets that global setting. The lookup
// tests compare whole paths, while the layer tests build MediaLayers from plain values, so only
// the last test sets environment variables.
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
    void layers_data();
    void layers();
    void layerFolders_data();
    void layerFolders();
    void environmentLayersOverTheProgramFolder();

private:
    void createFile(const QString &name);
    // Replaced by init() for every row. The assignment destroys the previous QTemporaryDir, which
    // deletes its folder and files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMediaPath::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The path goes in without a trailing slash; programFolder() gives it back with one, as
    // lookupInGivenFolder() checks.
    setProgramFolder(m_dir->path());
}

void TestMediaPath::cleanup()
{
    setProgramFolder(QString());
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but its caller
// carries on. The file is closed when the function returns, so it is on disk before the lookup.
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
    // Both names fold to a.jpg, and A.jpg comes first in byte order (0x41 before 0x61), so this
    // row fails if the exact name is not preferred. Rows like this need a case-sensitive file
    // system to hold both entries.
    QTest::newRow("exact match wins") << QStringList{"A.jpg", "a.jpg"} << QStringList{} << "a.jpg" << "a.jpg";
    // Neither file matches exactly, so byte order decides and the result does not depend on the
    // order in which the folder is listed.
    QTest::newRow("first in byte order") << QStringList{"a.JPG", "A.jpg"} << QStringList{} << "a.jpg" << "A.jpg";
    QTest::newRow("folder does not count") << QStringList{} << QStringList{"a.jpg"} << "a.jpg" << "";
    // The exact name belongs to a folder here; it must not end the search before the case match is
    // tried.
    QTest::newRow("folder passed over for a file") << QStringList{"A.jpg"} << QStringList{"a.jpg"} << "a.jpg" << "A.jpg";
    QTest::newRow("only A to Z fold") << QStringList{QString::fromUtf8("Ä.jpg")} << QStringList{} << QString::fromUtf8("ä.jpg") << "";
    QTest::newRow("non-ASCII exact") << QStringList{QString::fromUtf8("ä.jpg")} << QStringList{} << QString::fromUtf8("ä.jpg") << QString::fromUtf8("ä.jpg");
    // '[' is 0x5B and '{' is 0x7B, 0x20 apart just like 'A' and 'a'. A fold that merely sets that
    // bit would wrongly match them.
    QTest::newRow("punctuation unchanged") << QStringList{"[.jpg"} << QStringList{} << "{.jpg" << "";
    // The same letter is written as o plus U+0308 on disk and as U+00F6 in the name. The path
    // returned must carry the spelling on disk, or it would not open the file.
    QTest::newRow("decomposed file, composed name") << QStringList{QString::fromUtf8("o\u0308.jpg")} << QStringList{} << QString::fromUtf8("\u00f6.jpg") << QString::fromUtf8("o\u0308.jpg");
    QTest::newRow("composed file, decomposed name") << QStringList{QString::fromUtf8("\u00f6.jpg")} << QStringList{} << QString::fromUtf8("o\u0308.jpg") << QString::fromUtf8("\u00f6.jpg");
    QTest::newRow("decomposed, A to Z folded") << QStringList{QString::fromUtf8("O\u0308.JPG")} << QStringList{} << QString::fromUtf8("\u00d6.jpg") << QString::fromUtf8("O\u0308.JPG");
    // Pins the order of the steps: O plus U+0308 must be composed to U+00D6 before A to Z are
    // folded. Folding first would turn the O into o, which composes to U+00F6 and would match.
    QTest::newRow("normalised, other letters keep their case") << QStringList{QString::fromUtf8("O\u0308.jpg")} << QStringList{} << QString::fromUtf8("\u00f6.jpg") << "";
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
    // Called as a plain function, it fills the table of the running test, so both tests share
    // their rows.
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
    // Puts the wanted name in the program folder as a decoy. In the row "missing" the given folder
    // holds b.jpg and the program folder a.jpg, so falling back to the latter would return a path
    // where none is expected.
    createFile(name);

    const QString folder = given.path() + QLatin1Char('/');
    QCOMPARE(mediaPathIn(folder, name), found.isEmpty() ? QString() : folder + found);
    // The lookup in another folder must leave the global program folder as it was.
    QCOMPARE(programFolder(), m_dir->path() + QLatin1Char('/'));
}

void TestMediaPath::namesThatNameNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("code 0") << QString(QChar(0)) + ".jpg";
    // QString keeps the 0 as an ordinary character, but a C string made from this name would end
    // after the "a".
    QTest::newRow("code 0 inside") << QStringLiteral("a") + QChar(0) + ".jpg";
    QTest::newRow("parent folder") << QStringLiteral("../a.jpg");
    QTest::newRow("sub folder") << QStringLiteral("sub/a.jpg");
}

void TestMediaPath::namesThatNameNoFile()
{
    QFETCH(QString, name);
    createFile("a.jpg");
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    // With this copy in place sub/a.jpg exists, so the empty result shows that a name with a
    // separator is refused, not merely that nothing was found.
    QFile::copy(m_dir->filePath("a.jpg"), m_dir->filePath("sub/a.jpg"));
    QCOMPARE(mediaPath(name), QString());
}

void TestMediaPath::findsFilesAddedLater()
{
    // Looking up before the file exists matters: a listing or a miss remembered from this call
    // would make the next comparison fail. The last lookup checks the same for a removed file.
    QCOMPARE(mediaPath("z.wav"), QString());
    createFile("Z.WAV");
    QCOMPARE(mediaPath("z.wav"), m_dir->filePath("Z.WAV"));
    QVERIFY(QFile::remove(m_dir->filePath("Z.WAV")));
    QCOMPARE(mediaPath("z.wav"), QString());
}

void TestMediaPath::defaultFolderIsTheExecutables()
{
    // Undoes the folder set by init(), since an empty value stands for the folder of the
    // executable.
    setProgramFolder(QString());
    QCOMPARE(programFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

// Three layers in scratch folders: parents', one household folder, the kit.
// Each file is "<layer>:<name>", the layer one of p, h, k; a name ending in '/'
// is a folder.
void TestMediaPath::layers_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found"); // "<layer>:<name>", or empty

    QTest::newRow("kit alone") << QStringList{"k:a.jpg"} << "a.jpg" << "k:a.jpg";
    QTest::newRow("parents shadow the kit") << QStringList{"p:a.jpg", "k:a.jpg"} << "a.jpg" << "p:a.jpg";
    QTest::newRow("household shadows the kit") << QStringList{"h:a.jpg", "k:a.jpg"} << "a.jpg" << "h:a.jpg";
    QTest::newRow("parents shadow the household") << QStringList{"p:a.jpg", "h:a.jpg", "k:a.jpg"} << "a.jpg" << "p:a.jpg";
    // The order of layers counts before the quality of the match: U.JPG among the parents' files
    // beats the exact u.jpg in the kit.
    QTest::newRow("a case match of an upper layer wins") << QStringList{"p:U.JPG", "k:u.jpg"} << "u.jpg" << "p:U.JPG";
    QTest::newRow("decomposed name of an upper layer wins") << QStringList{QString::fromUtf8("p:o\u0308.jpg"), QString::fromUtf8("k:\u00f6.jpg")} << QString::fromUtf8("\u00f6.jpg") << QString::fromUtf8("p:o\u0308.jpg");
    QTest::newRow("other letters keep their case across layers") << QStringList{QString::fromUtf8("p:\u00c4.jpg"), QString::fromUtf8("k:\u00e4.jpg")} << QString::fromUtf8("\u00e4.jpg") << QString::fromUtf8("k:\u00e4.jpg");
    QTest::newRow("a folder of the name is passed over") << QStringList{"p:a.jpg/", "k:a.jpg"} << "a.jpg" << "k:a.jpg";
    QTest::newRow("other names of an upper layer") << QStringList{"p:b.jpg", "k:a.jpg"} << "a.jpg" << "k:a.jpg";
    QTest::newRow("only an upper layer") << QStringList{"h:z.wav"} << "z.wav" << "h:z.wav";
    QTest::newRow("nowhere") << QStringList{"p:b.jpg", "h:c.jpg"} << "a.jpg" << "";
}

void TestMediaPath::layers()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, name);
    QFETCH(QString, found);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The parents' and household folders end in purzelbunt/ because MediaLayers appends that to
    // the values passed below; the kit folder is used as given. The trailing slashes are needed
    // both for appending names and for finding the key again from a layer's folder.
    const QHash<QChar, QString> folders {{u'p', root.filePath("home/purzelbunt/")},
                                         {u'h', root.filePath("share/purzelbunt/")},
                                         {u'k', root.filePath("kit/")}};
    for (const QString &folder : folders)
        QVERIFY(QDir().mkpath(folder));
    for (const QString &entry : entries) {
        // Skips the letter and the colon: "p:a.jpg/" becomes home/purzelbunt/a.jpg/ under the
        // root, and its final slash makes it a folder.
        const QString path = folders.value(entry.front()) + entry.mid(2);
        if (path.endsWith(u'/')) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    // The home value can stay unset because the data folder is given, so no default has to be
    // derived from it.
    const MediaLayers layers = MediaLayers::fromValues(std::nullopt, QFile::encodeName(root.filePath("home")),
                                                       QFile::encodeName(root.filePath("share")), folders.value(u'k'));
    const MediaLayers::Match match = layers.find(name);
    QString where;
    // The layer index is used only when there is a path. The match is then turned back into the
    // notation of the rows: home/purzelbunt/U.JPG under the root reads "p:U.JPG".
    if (!match.path.isEmpty()) {
        const QString folder = layers.layers().at(match.layer).folder;
        QVERIFY(match.path.startsWith(folder));
        where = folders.key(folder) + QLatin1Char(':') + match.path.mid(folder.size());
    }
    QCOMPARE(where, found);
}

// The folders from the environment, as the XDG base directory rules read it:
// an unset or empty variable, or a relative path, gives the default.
void TestMediaPath::layerFolders_data()
{
    // The optional keeps an unset variable apart from one set to an empty value, so the rows can
    // cover both.
    QTest::addColumn<std::optional<QByteArray>>("home");
    QTest::addColumn<std::optional<QByteArray>>("dataHome");
    QTest::addColumn<std::optional<QByteArray>>("dataDirs");
    QTest::addColumn<QStringList>("folders");

    const std::optional<QByteArray> unset;
    const QString kit = QStringLiteral("/opt/kit/");
    QTest::newRow("defaults") << std::optional<QByteArray>("/home/kind") << unset << unset
                              << QStringList{"/home/kind/.local/share/purzelbunt/", "/usr/local/share/purzelbunt/",
                                             "/usr/share/purzelbunt/", kit};
    QTest::newRow("empty") << std::optional<QByteArray>("/home/kind") << std::optional<QByteArray>("")
                           << std::optional<QByteArray>("")
                           << QStringList{"/home/kind/.local/share/purzelbunt/", "/usr/local/share/purzelbunt/",
                                          "/usr/share/purzelbunt/", kit};
    QTest::newRow("given") << std::optional<QByteArray>("/home/kind") << std::optional<QByteArray>("/data/kind")
                           << std::optional<QByteArray>("/srv/share:/opt/share/")
                           << QStringList{"/data/kind/purzelbunt/", "/srv/share/purzelbunt/", "/opt/share/purzelbunt/", kit};
    // The list splits into "share", an empty entry and "/srv/share", of which only the last is
    // absolute. One usable entry is enough to keep the default folders out, whereas the relative
    // "data" falls back to the one under home.
    QTest::newRow("relative ones left out") << std::optional<QByteArray>("/home/kind") << std::optional<QByteArray>("data")
                                            << std::optional<QByteArray>("share::/srv/share")
                                            << QStringList{"/home/kind/.local/share/purzelbunt/", "/srv/share/purzelbunt/", kit};
    // Without a home there is nothing to derive the default from, so the parents' layer is absent
    // altogether.
    QTest::newRow("no home") << unset << unset << std::optional<QByteArray>("/srv/share")
                             << QStringList{"/srv/share/purzelbunt/", kit};
    QTest::newRow("relative home") << std::optional<QByteArray>("kind") << unset << std::optional<QByteArray>("/srv/share")
                                   << QStringList{"/srv/share/purzelbunt/", kit};
    QTest::newRow("the kit among them once") << std::optional<QByteArray>("/home/kind") << unset
                                             << std::optional<QByteArray>("/opt")
                                             << QStringList{"/home/kind/.local/share/purzelbunt/", "/opt/purzelbunt/"};
}

void TestMediaPath::layerFolders()
{
    QFETCH(std::optional<QByteArray>, home);
    QFETCH(std::optional<QByteArray>, dataHome);
    QFETCH(std::optional<QByteArray>, dataDirs);
    QFETCH(QStringList, folders);
    // The kit depends on the row's tag, so renaming that row means changing this string too. There
    // "/opt" yields /opt/purzelbunt/, the same folder as the kit once its slash is added, and it
    // must be listed once.
    const QString kit = QTest::currentDataTag() == QByteArray("the kit among them once") ? QStringLiteral("/opt/purzelbunt")
                                                                                         : QStringLiteral("/opt/kit/");
    const MediaLayers layers = MediaLayers::fromValues(home, dataHome, dataDirs, kit);
    QStringList found;
    for (const MediaLayers::Layer &layer : layers.layers())
        found << layer.folder;
    QCOMPARE(found, folders);
}

// mediaPath() reads the environment at every call: a parents' folder made while
// the program runs shadows the program folder from the next lookup on.
void TestMediaPath::environmentLayersOverTheProgramFolder()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const EnvironmentOverride dataHome("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // Points at a folder that is never created. Left unset or empty, the variable would bring in
    // the system's default folders, whose files could answer instead.
    const EnvironmentOverride dataDirs("XDG_DATA_DIRS", QFile::encodeName(data.filePath("none")));
    createFile("a.wav");
    // The parents' folder does not exist yet, so its layer is passed over and the program folder
    // answers.
    QCOMPARE(mediaPath("a.wav"), m_dir->filePath("a.wav"));
    QVERIFY(QDir().mkpath(data.filePath("purzelbunt")));
    QFile parents(data.filePath("purzelbunt/A.WAV"));
    QVERIFY(parents.open(QIODevice::WriteOnly));
    QCOMPARE(mediaPath("a.wav"), data.filePath("purzelbunt/A.WAV"));
}

// Creates a QCoreApplication, which applicationDirPath() needs, without requiring a display.
QTEST_GUILESS_MAIN(TestMediaPath)
#include "tst_mediapath.moc"
