// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bmpbuilder.h"
#include "dropdacoverride.h"

#include "core/jpegpicture.h"
#include "core/picture.h"
#include "core/programerror.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

// 3 x 2, 24 bits: top-left red, all else blue.
QByteArray bitmapFile()
{
    BmpBuilder b;
    b.width = 3;
    b.height = 2;
    QByteArray blueRow;
    // Bitmap pixels are stored blue, green, red, so ff0000 is a blue pixel here and 0000ff a red
    // one.
    for (int x = 0; x < 3; ++x)
        blueRow += QByteArray::fromHex("ff0000");
    // With a positive height the rows run from the bottom up: the all-blue row comes first and the
    // row with the red pixel is the top one. Six bytes of the blue row are the two pixels that
    // follow the red one.
    b.pixels = BmpBuilder::row(blueRow) + BmpBuilder::row(QByteArray::fromHex("0000ff") + blueRow.left(6));
    return b.build();
}

// A 40 x 30 baseline JPEG.
QByteArray jpegFile()
{
    // The size differs from the 3 x 2 of the bitmap fixture, so a size check also tells the two
    // fixtures apart.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    if (!writer.write(image))
        qFatal("cannot write the JPEG fixture: %s", qPrintable(writer.errorString()));
    return buffer.data();
}

} // namespace

// Each test writes its fixture to disk and loads it with Picture::fromFile, except
// fromBitmapMakesRgb32, which starts from an image in memory. The extension picks the decoder, the
// contents decide whether that decoder succeeds, and failures are told apart by exception type and
// exact message.
class TestPicture : public QObject {
    Q_OBJECT

private slots:
    void loadsByExtension_data();
    void loadsByExtension();
    void unknownExtension_data();
    void unknownExtension();
    void decoderFailuresPropagate_data();
    void decoderFailuresPropagate();
    void emptyFiles();
    void missingFile();
    void unreadableFile();
    void copiesShareOneJpeg();
    void fromBitmapMakesRgb32_data();
    void fromBitmapMakesRgb32();
    void pictureFollowedByJunk_data();
    void pictureFollowedByJunk();
    void specialFiles_data();
    void specialFiles();

private:
    // Writes `data` to `name` (folders included) in the temporary folder.
    QString write(const QString &name, const QByteArray &data);

    // Shared by all rows and tests of a run, so files of earlier rows are still there when later
    // ones start. A name that must be missing, such as missing.bmp, may not be written by any
    // other test.
    QTemporaryDir m_dir;
};

QString TestPicture::write(const QString &name, const QByteArray &data)
{
    const QString path = m_dir.filePath(name);
    // Also succeeds when the folder exists already, which is the usual case; only names with a
    // slash, such as x.jpg/page.bmp, need a new one.
    if (!QDir().mkpath(QFileInfo(path).path()))
        qFatal("cannot make the folder of %s", qPrintable(path));
    QFile file(path);
    // Truncating matters because names such as a.jpg are used by several tests, and the tail of a
    // longer older file would otherwise remain. A failure ends the whole program, as QVERIFY
    // cannot be used in a function that returns a value.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestPicture::loadsByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Picture::Kind>("kind");
    QTest::addColumn<QSize>("size");

    const QByteArray bmp = bitmapFile();
    const QByteArray jpg = jpegFile();
    QTest::newRow(".bmp") << "page.bmp" << bmp << Picture::Kind::Bitmap << QSize(3, 2);
    QTest::newRow(".BMP") << "MB1.BMP" << bmp << Picture::Kind::Bitmap << QSize(3, 2);
    QTest::newRow(".Bmp, dots in the name") << "my.page.Bmp" << bmp << Picture::Kind::Bitmap << QSize(3, 2);
    // The folder's .jpg must not count: only a dot in the last part of the path starts an
    // extension.
    QTest::newRow("dot in a folder name") << "x.jpg/page.bmp" << bmp << Picture::Kind::Bitmap << QSize(3, 2);
    QTest::newRow(".jpg") << "a.jpg" << jpg << Picture::Kind::Jpeg << QSize(40, 30);
    QTest::newRow(".Jpg") << "b.Jpg" << jpg << Picture::Kind::Jpeg << QSize(40, 30);
    QTest::newRow(".jpeg") << "c.jpeg" << jpg << Picture::Kind::Jpeg << QSize(40, 30);
    QTest::newRow(".JPEG") << "D.JPEG" << jpg << Picture::Kind::Jpeg << QSize(40, 30);
}

void TestPicture::loadsByExtension()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(Picture::Kind, kind);
    QFETCH(QSize, size);

    // The fixture is written first, then loaded by its path alone, so the name is what selects the
    // decoder.
    Picture picture = Picture::fromFile(write(name, data));
    QCOMPARE(picture.kind(), kind);
    QCOMPARE(QSize(picture.width(), picture.height()), size);
    if (kind == Picture::Kind::Bitmap) {
        // jpeg() is null for a bitmap, which lets callers use it as a test of the kind, as
        // pictureFollowedByJunk does.
        QCOMPARE(picture.jpeg(), nullptr);
        QCOMPARE(picture.bitmap().format(), QImage::Format_RGB32);
        // Two opposite corners of different colours: a picture read upside down, mirrored or with
        // red and blue exchanged fails here.
        QCOMPARE(picture.bitmap().pixel(0, 0), Red);
        QCOMPARE(picture.bitmap().pixel(2, 1), Blue);
    } else {
        QVERIFY(picture.jpeg());
        QCOMPARE(QSize(picture.jpeg()->width(), picture.jpeg()->height()), size);
    }
}

void TestPicture::unknownExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("extension");

    QTest::newRow(".gif") << "a.gif" << true << ".gif";
    QTest::newRow("case kept") << "a.Png" << true << ".Png";
    QTest::newRow("last extension counts") << "a.bmp.txt" << true << ".txt";
    QTest::newRow("a lone dot") << "a." << true << ".";
    QTest::newRow("no extension") << "bitmap" << true << "";
    // The path does contain ".bmp", but in front of the slash, so the file counts as having no
    // extension and the message ends in empty brackets.
    QTest::newRow("dot only in the folder") << "pages.bmp/page" << true << "";
    // No such file is written. An attempt to open it first would raise FileOpenError, which the
    // test does not catch, instead of the complaint about the extension.
    QTest::newRow("checked before the file is opened") << "missing.wmf" << false << ".wmf";
}

void TestPicture::unknownExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QString, extension);

    // The contents are a valid bitmap in every existing file, so a refusal can only come from the
    // name.
    const QString path = exists ? write(name, bitmapFile()) : m_dir.filePath(name);
    try {
        Picture::fromFile(path);
        QFAIL("the file was loaded");
    } catch (const InvalidPictureError &e) {
        // The extension is quoted with its dot and in its own spelling: a.Png gives "(.Png)", not
        // "(.png)".
        QCOMPARE(e.message(), QStringLiteral("Unbekannte Bilddatei-Erweiterung (%1)").arg(extension));
    }
}

void TestPicture::decoderFailuresPropagate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("failure"); // "read", "invalid" or "jpeg"

    const QByteArray bmp = bitmapFile();
    // The headers stay whole and only the last byte is gone, so decoding starts normally and then
    // runs out of data. That is a read error, not an invalid bitmap.
    QTest::newRow("bitmap cut short") << "cut.bmp" << bmp.chopped(1) << "read";
    QTest::newRow("no bitmap at all") << "text.bmp" << QByteArray("just some text, no picture") << "invalid";
    // Contents are not used to guess the format: JPEG data goes to the bitmap decoder because of
    // its name, and the next row does the reverse.
    QTest::newRow("JPEG named .bmp") << "photo.bmp" << jpegFile() << "invalid";
    QTest::newRow("bitmap named .jpg") << "page.jpg" << bmp << "jpeg";
}

void TestPicture::decoderFailuresPropagate()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(QString, failure);

    const QString path = write(name, data);
    try {
        Picture::fromFile(path);
        QFAIL("the file was loaded");
    } catch (const ReadError &e) {
        // Each handler first checks that its own type was the expected one, so the right message
        // from the wrong kind of failure does not pass. An exception of any other type leaves the
        // function and fails the test.
        QCOMPARE(failure, QStringLiteral("read"));
        QCOMPARE(e.message(), QStringLiteral("Stream-Lesefehler"));
    } catch (const JpegError &e) {
        QCOMPARE(failure, QStringLiteral("jpeg"));
        // The number is taken from the exception itself; this fixes the form of the message, not a
        // particular code.
        QCOMPARE(e.message(), QStringLiteral("JPEG-Fehler #%1").arg(e.code()));
    } catch (const InvalidPictureError &e) {
        QCOMPARE(failure, QStringLiteral("invalid"));
        QCOMPARE(e.message(), QStringLiteral("Bitmap ist ungültig"));
    }
}

// A file of zero bytes is no error, unlike one cut short: both kinds load with size 0 x 0. The
// bitmap is then a null image, whereas the JPEG object still exists.
void TestPicture::emptyFiles()
{
    Picture bitmap = Picture::fromFile(write("empty.bmp", QByteArray()));
    QCOMPARE(bitmap.kind(), Picture::Kind::Bitmap);
    QCOMPARE(QSize(bitmap.width(), bitmap.height()), QSize(0, 0));
    QVERIFY(bitmap.bitmap().isNull());

    const Picture jpeg = Picture::fromFile(write("empty.jpg", QByteArray()));
    QCOMPARE(jpeg.kind(), Picture::Kind::Jpeg);
    QCOMPARE(QSize(jpeg.width(), jpeg.height()), QSize(0, 0));
    QVERIFY(jpeg.jpeg());
}

void TestPicture::missingFile()
{
    const QString path = m_dir.filePath("missing.bmp");
    try {
        Picture::fromFile(path);
        QFAIL("the file was loaded");
    } catch (const FileOpenError &e) {
        // The second sentence is the system's own text for the error number, so it is fetched the
        // same way here and not spelled out.
        QCOMPARE(e.message(),
                 QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, qt_error_string(ENOENT)));
    }
}

void TestPicture::unreadableFile()
{
    const QString path = write("locked.bmp", bitmapFile());
    DropDacOverride noOverride;
    // Takes all rights from everyone, after the contents are written. The temporary folder can
    // still delete the file, since that needs rights on the folder only.
    QVERIFY(QFile::setPermissions(path, QFile::Permissions()));
    // Tries whether the lock really holds: a privileged user may open the file all the same, and
    // then there is no failure to check.
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("the file still opens: permissions are not enforced here");

    try {
        Picture::fromFile(path);
        QFAIL("the file was loaded");
    } catch (const FileOpenError &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, qt_error_string(EACCES)));
    }
}

void TestPicture::copiesShareOneJpeg()
{
    const Picture picture = Picture::fromFile(write("shared.jpg", jpegFile()));
    const Picture copy = picture;
    QVERIFY(picture.jpeg());
    // The same pointer, not merely equal contents: decoding through one copy is therefore seen
    // through the other.
    QCOMPARE(copy.jpeg(), picture.jpeg());
}

void TestPicture::fromBitmapMakesRgb32_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("format");

    QImage argb(2, 2, QImage::Format_ARGB32);
    // Every pixel is opaque, yet the ARGB32 row still expects a format with alpha: the image's
    // format decides, not its pixel values.
    argb.fill(qRgba(255, 0, 0, 255));
    const int rgb32 = QImage::Format_RGB32;
    // An icon keeps its transparent surround.
    QTest::newRow("ARGB32") << argb << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("RGB888") << argb.convertToFormat(QImage::Format_RGB888) << rgb32;
    QTest::newRow("Indexed8") << argb.convertToFormat(QImage::Format_Indexed8) << rgb32;
    QTest::newRow("RGB32") << argb.convertToFormat(QImage::Format_RGB32) << rgb32;
}

// Fills and pixel reads work on Format_RGB32, whatever made an opaque bitmap.
void TestPicture::fromBitmapMakesRgb32()
{
    QFETCH(QImage, image);
    QFETCH(int, format);
    Picture picture = Picture::fromBitmap(image);
    QCOMPARE(picture.kind(), Picture::Kind::Bitmap);
    QCOMPARE(int(picture.bitmap().format()), format);
    QCOMPARE(picture.bitmap().size(), QSize(2, 2));
    QCOMPARE(picture.bitmap().pixel(1, 1), Red);
}

void TestPicture::pictureFollowedByJunk_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow(".jpg") << "a.jpg" << jpegFile();
    QTest::newRow(".bmp") << "a.bmp" << bitmapFile();
}

// The file is grown far beyond the picture at its start, and the result is compared with the same
// bytes decoded alone. Loading must therefore stop where the picture ends and take no notice of
// the file's size.
void TestPicture::pictureFollowedByJunk()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    const QString path = write(name, data);
    // 64 GB of holes: more than the memory any reading of it whole could take.
    if (!QFile::resize(path, qint64(64) << 30))
        QSKIP("the temporary folder takes no sparse file of 64 GB");

    Picture picture = Picture::fromFile(path);

    QImage shown;
    QImage alone;
    if (JpegPicture *jpeg = picture.jpeg()) {
        // Decoded explicitly on both sides before image() is read, so the two results come about
        // in the same way.
        jpeg->decode();
        shown = jpeg->image();
        JpegPicture bytes(data);
        bytes.decode();
        alone = bytes.image();
    } else {
        shown = picture.bitmap();
        // Goes under another name, as writing to the first path would cut the huge file down.
        alone = Picture::fromFile(write(QStringLiteral("alone.bmp"), data)).bitmap();
    }
    // Two null images compare equal, so without this check a failure on both sides would pass.
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, alone);
}

void TestPicture::specialFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fifo");

    for (const char *name : {"a.jpg", "a.bmp"}) {
        QTest::addRow("FIFO %s", name) << name << true;
        QTest::addRow("link to a device %s", name) << name << false;
    }
}

void TestPicture::specialFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, fifo);
    const QString path = m_dir.filePath(name);
    // Earlier rows and tests leave files of these names behind, and neither mkfifo nor link
    // replaces an existing one. For a link this removes the link itself, not the device it points
    // to.
    QFile::remove(path);
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

    // Refused at once: no waiting for a FIFO's writer, no reading on and on.
    try {
        Picture::fromFile(path);
        QFAIL("the special file was read as a picture");
    } catch (const FileOpenError &e) {
        // One message serves both cases. The link is judged by what it leads to, and there is no
        // system error text because nothing failed in the system.
        QCOMPARE(e.message(), QStringLiteral("Datei %1 kann nicht geöffnet werden. Keine gewöhnliche Datei.").arg(path));
    }
}

// A core application is enough: QImage and its readers and writers work without a display.
QTEST_GUILESS_MAIN(TestPicture)
#include "tst_picture.moc"
