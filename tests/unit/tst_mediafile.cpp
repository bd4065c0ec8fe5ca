// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/mediafile.h"
#include "core/programerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the file or empties an existing one. True only when every byte was accepted: write()
// returns -1 on an error, which never equals the size. The QFile closes on return, so the content
// is on hand for the next reader.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestMediaFile : public QObject {
    Q_OBJECT

private slots:
    void opensOnlyRegularFiles_data();
    void opensOnlyRegularFiles();
    void readsFromTheStartAsFarAsAsked();
};

// Each kind is a word from which the test builds the path; a new kind also needs a branch there.
void TestMediaFile::opensOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens");
    QTest::newRow("regular file") << "regular" << true;
    QTest::newRow("link to a regular file") << "link" << true;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("folder") << "folder" << false;
    // Without O_NONBLOCK the open of a FIFO nobody writes to would hang the test.
    QTest::newRow("FIFO without a writer") << "fifo" << false;
    // Links are followed and their target decides: a regular file opens, a device does not.
    QTest::newRow("link to a device") << "device" << false;
}

void TestMediaFile::opensOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.jpg"));
    QVERIFY(writeFile(target, "12345"));

    const QString path = dir.filePath(QStringLiteral("a.jpg"));
    // "missing" matches no branch, so nothing exists at the path.
    if (kind == QLatin1String("regular"))
        QVERIFY(QFile::copy(target, path));
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(target, path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a.jpg")));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

    if (opens) {
        MediaFile file(path);
        // The five bytes of "12345"; for the link this is the target's size, not the link's own.
        QCOMPARE(file.size(), 5);
        QVERIFY(file.descriptor() >= 0);
        QCOMPARE(file.path(), path);
    } else {
        // The braces matter: MediaFile(path); as a statement would declare a variable named path
        // instead of opening the file.
        QVERIFY_THROWS_EXCEPTION(FileOpenError, MediaFile{path});
    }
}

void TestMediaFile::readsFromTheStartAsFarAsAsked()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.wav"));
    QVERIFY(writeFile(path, "RIFFdata"));

    MediaFile file(path);
    char buffer[16] = {};
    // Reads go on where the last one ended. Of eight bytes the first call takes four, the second
    // asks for 16 and gets the remaining four, and the third returns 0 at the end.
    QCOMPARE(file.read(buffer, 4), 4);
    QCOMPARE(QByteArray(buffer, 4), QByteArray("RIFF"));
    QCOMPARE(file.read(buffer, sizeof buffer), 4);
    QCOMPARE(file.read(buffer, sizeof buffer), 0);

    // Moving hands over the descriptor and leaves -1 behind, so that two objects never own the
    // same one.
    MediaFile moved(std::move(file));
    QCOMPARE(file.descriptor(), -1);
    // After release() the caller owns the descriptor and has to close it.
    const int descriptor = moved.release();
    QVERIFY(descriptor >= 0);
    QCOMPARE(moved.descriptor(), -1);
    ::close(descriptor);
}

QTEST_GUILESS_MAIN(TestMediaFile)
#include "tst_mediafile.moc"
