// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tonefile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <jpeglib.h>
#include <jerror.h>

namespace {

// A JPEG file of `width` x `height`, written by libjpeg: colour stripes, or in
// CMYK with `cmyk`.
QByteArray jpegFile(int width, int height, bool progressive = false, bool cmyk = false)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = cmyk ? 4 : 3;
    cinfo.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(cinfo.input_components));
    while (cinfo.next_scanline < cinfo.image_height) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = JSAMPLE((i * 7 + cinfo.next_scanline * 3) & 0xFF);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray data(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return data;
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

QByteArray randomBytes(int count)
{
    QByteArray data;
    quint32 state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        data.append(char(state >> 24));
    }
    return data;
}

// libsndfile's own words for a file it cannot open, as the error box shows them.
QString soundFileError(const QString &path)
{
    SF_INFO info {};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (file) {
        sf_close(file);
        return {};
    }
    QString text = QString::fromUtf8(sf_strerror(nullptr));
    if (!text.isEmpty() && text.back().unicode() > u'.')
        text += QLatin1Char('.');
    return text;
}

// A 460 x 460 colouring page: white, one black line, and `greys` grey pixels.
QImage page(int greys)
{
    QImage image(460, 460, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 460; ++x)
        image.setPixel(x, 200, qRgb(0, 0, 0));
    for (int i = 0; i < greys; ++i)
        image.setPixel(10 + i, 10, qRgb(128, 128, 128));
    return image;
}

struct Run {
    int exitCode = -1;
    QStringList lines; // standard output, each line's blanks simplified
    QString errors;
};

} // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT

private slots:
    void folders_data();
    void folders();
    void commandLine_data();
    void commandLine();
    void relativeFolderNamedInFull();
    void shippedKitChecksClean();

private:
    Run run(const QStringList &arguments);
};

Run TestCheckCommand::run(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The check needs no display: none is given.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/purzelbunt"), arguments);
    Run result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        result.errors = QStringLiteral("purzelbunt did not end normally");
        return result;
    }
    result.exitCode = process.exitCode();
    for (const QString &line : QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        result.lines << line.simplified();
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

void TestCheckCommand::folders_data()
{
    QTest::addColumn<std::function<void(const QString &)>>("make");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("exitCode");

    const auto jpeg = [](const QString &folder, const QString &name, const QByteArray &data) {
        writeFile(folder + QLatin1Char('/') + name, data);
    };
    const auto tone = [](const QString &folder, const QString &name, double seconds) {
        QVERIFY(ToneFile::write(folder + QLatin1Char('/') + name, {{440, seconds}}));
    };

    QTest::newRow("good files")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("a.jpg"), jpegFile(64, 48));
               tone(folder, QStringLiteral("a.wav"), 0.5);
               jpeg(folder, QStringLiteral("B.jpg"), jpegFile(40, 30, true));
               tone(folder, QStringLiteral("b.WAV"), 1.5);
           })
        << QStringList {QStringLiteral("a.jpg key A a ok: 64 x 48, baseline"),
                        QStringLiteral("a.wav key A a ok: 0.5 s"),
                        QStringLiteral("B.jpg key B b ok: 40 x 30, progressive"),
                        QStringLiteral("b.WAV key B b ok: 1.5 s"),
                        QStringLiteral("Keys: 4 with a picture and a sound, 0 with a picture only, 0 with a sound only."),
                        QStringLiteral("Every file loads.")}
        << 0;

    QTest::newRow("CMYK JPEG")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("c.jpg"), jpegFile(32, 32, false, true));
               tone(folder, QStringLiteral("c.wav"), 0.5);
           })
        << QStringList {QStringLiteral("c.jpg key C c ok: 32 x 32, baseline"),
                        QStringLiteral("Every file loads.")}
        << 0;

    QTest::newRow("a bitmap named .jpg")
        << std::function<void(const QString &)>([=](const QString &folder) {
               QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(folder + QStringLiteral("/e.jpg"), "BMP"));
           })
        << QStringList {QStringLiteral("e.jpg key E e shown empty (JPEG-Fehler #%1)").arg(JERR_NO_SOI),
                        QStringLiteral("warning: key E e: e.jpg has no sound (e.wav)")}
        << 1;

    QTemporaryDir scratch;
    const QString noise = scratch.filePath(QStringLiteral("noise.wav"));
    writeFile(noise, randomBytes(4000));
    QTest::newRow("random bytes as .wav")
        << std::function<void(const QString &)>([=](const QString &folder) {
               writeFile(folder + QStringLiteral("/d.wav"), randomBytes(4000));
           })
        << QStringList {QStringLiteral("d.wav key D d error box \"%1\"")
                            .arg(soundFileError(noise))}
        << 1;

    QTest::newRow("a sound without frames")
        << std::function<void(const QString &)>([=](const QString &folder) {
               tone(folder, QStringLiteral("web.wav"), 0);
           })
        << QStringList {QStringLiteral("web.wav animation window silent (no sound in the file)")}
        << 1;

    QTest::newRow("a sound at a rate the player refuses")
        << std::function<void(const QString &)>([=](const QString &folder) {
               QVERIFY(ToneFile::write(folder + QStringLiteral("/f.wav"), {{100, 0.5}}, SF_FORMAT_PCM_16, 999));
           })
        << QStringList {QString::fromUtf8("f.wav key F f error box \"Abtastrate 999 Hz wird nicht unterstützt "
                                          "(1000 bis 384000 Hz)\"")}
        << 1;

    QTest::newRow("unreachable names")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("apple.jpg"), jpegFile(8, 8));
               jpeg(folder, QStringLiteral("a.jpeg"), jpegFile(8, 8));
               jpeg(folder, QStringLiteral("a.png"), jpegFile(8, 8));
               jpeg(folder, QStringLiteral("Ä.JPG"), jpegFile(8, 8));
               tone(folder, QStringLiteral("Horn.wav"), 0.1);
               writeFile(folder + QStringLiteral("/notes.txt"), "not media");
           })
        << QStringList {QStringLiteral("No key or name reaches these files:"),
                        QStringLiteral("apple.jpg"),
                        QStringLiteral("a.jpeg (would work as a.jpg)"),
                        QStringLiteral("a.png (would work as a.jpg, converted to JPEG)"),
                        QStringLiteral("Horn.wav (would work as Horns.wav)"),
                        QStringLiteral("Ä.JPG key Ä ok: 8 x 8, baseline"),
                        QStringLiteral("warning: key ä finds no file, key Ä does: beyond A to Z a name "
                                       "matches only in its own letter case (ä.jpg, ä.wav)")}
        << 0;

    QTest::newRow("control characters in names")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("\x1b.jpg"), jpegFile(8, 8));
               tone(folder, QStringLiteral("\x1b.wav"), 0.1);
               jpeg(folder, QStringLiteral("\x1b[2Jred\u202e.png"), jpegFile(8, 8));
           })
        << QStringList {QStringLiteral("\\x1b.jpg key Escape ok: 8 x 8, baseline"),
                        QStringLiteral("\\x1b.wav key Escape ok: 0.1 s"),
                        QStringLiteral("\\x1b[2Jred\\u202e.png")}
        << 0;

    QTest::newRow("grey page")
        << std::function<void(const QString &)>([=](const QString &folder) {
               QVERIFY(page(17).save(folder + QStringLiteral("/mb2.bmp"), "BMP"));
               QVERIFY(page(0).save(folder + QStringLiteral("/MB3.BMP"), "BMP"));
           })
        << QStringList {QStringLiteral("mb2.bmp colouring page 2 ok: 460 x 460"),
                        QStringLiteral("warning: mb2.bmp: 17 pixels are neither black nor white: "
                                       "a fill stops at them and leaves specks"),
                        QStringLiteral("MB3.BMP colouring page 3 ok: 460 x 460")}
        << 0;

    QTest::newRow("a page that is no bitmap")
        << std::function<void(const QString &)>([=](const QString &folder) {
               writeFile(folder + QStringLiteral("/MB4.BMP"), "no bitmap at all");
           })
        << QStringList {QStringLiteral("MB4.BMP colouring page 4 error box \"Bitmap ist ungültig.\"")}
        << 1;

    QTest::newRow("pictures too large and too small")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("w.jpg"), jpegFile(1400, 600));
               tone(folder, QStringLiteral("w.wav"), 0.1);
               jpeg(folder, QStringLiteral("t.jpg"), jpegFile(640, 480));
               tone(folder, QStringLiteral("t.wav"), 0.1);
           })
        << QStringList {QStringLiteral("warning: w.jpg: larger than the screen (1366 x 768): "
                                       "the window reaches beyond its edges"),
                        QStringLiteral("warning: t.jpg: smaller than its animal regions, which reach to "
                                       "663 x 454: the parts outside cannot be pressed"),
                        QStringLiteral("Every file loads.")}
        << 0;

    QTest::newRow("empty folder")
        << std::function<void(const QString &)>([](const QString &) {})
        << QStringList {QStringLiteral("No file of the program's names is in this folder."),
                        QStringLiteral("Keys: 0 with a picture and a sound, 0 with a picture only, 0 with a sound only."),
                        QStringLiteral("Missing: smiley.bmp, smiley.wav, bass.wav, Horns.wav, Guitar.wav, "
                                       "AcGuitar.wav, Piano.wav, Drums.wav, bird.wav, cat.wav, dog.wav, "
                                       "rooster.wav, cow.wav, frog.wav, horse.wav, haare.wav, ohr.wav, "
                                       "auge.wav, nase.wav, mund.wav, kinn.wav, wange.wav, stirn.wav, "
                                       "schulter.wav, MB1.BMP, MB2.BMP, MB3.BMP, MB4.BMP, MB5.BMP, MB6.BMP, "
                                       "MB7.BMP, MB8.BMP, MB9.BMP, purzel.htm, web.wav"),
                        QStringLiteral("Every file loads.")}
        << 0;
}

void TestCheckCommand::folders()
{
    QFETCH(std::function<void(const QString &)>, make);
    QFETCH(QStringList, lines);
    QFETCH(int, exitCode);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    make(folder.path());
    if (QTest::currentTestFailed())
        return;
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const Run result = run({QStringLiteral("--check"), folder.path()});
    QCOMPARE(result.lines.value(0), QStringLiteral("Media check of %1/").arg(folder.path()));
    for (const QString &line : lines) {
        if (!result.lines.contains(line.simplified()))
            QFAIL(qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(line, result.lines.join(u'\n'))));
    }
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.errors, QString());
    // The check writes nothing into the folder it reads.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void TestCheckCommand::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");   // a line of standard output, or empty
    QTest::addColumn<QString>("errorText"); // a part of standard error, or empty

    QTest::newRow("--help") << QStringList {QStringLiteral("--help")} << 0
                            << QStringLiteral("Usage: purzelbunt [--lock | --check [FOLDER] | --help | --version]")
                            << QString();
    QTest::newRow("--version") << QStringList {QStringLiteral("--version")} << 0
                               << QStringLiteral("purzelbunt " PURZELBUNT_VERSION) << QString();
    QTest::newRow("missing folder")
        << QStringList {QStringLiteral("--check"), QStringLiteral("/nonexistent/purzelbunt-kit")} << 2 << QString()
        << QStringLiteral("/nonexistent/purzelbunt-kit is no folder");
    QTest::newRow("a file is no folder")
        << QStringList {QStringLiteral("--check"), QFINDTESTDATA("tst_checkcommand.cpp")} << 2 << QString()
        << QStringLiteral("is no folder");
    QTest::newRow("a file to open") << QStringList {QStringLiteral("a.jpg")} << 2 << QString()
                                    << QStringLiteral("a.jpg: the program opens no files");
    QTest::newRow("unknown option") << QStringList {QStringLiteral("--kiosk")} << 2 << QString()
                                    << QStringLiteral("unknown option --kiosk");
    QTest::newRow("two folders")
        << QStringList {QStringLiteral("--check"), QStringLiteral("kit"), QStringLiteral("more")} << 2 << QString()
        << QStringLiteral("too many arguments after --check");
    QTest::newRow("argument after --lock")
        << QStringList {QStringLiteral("--lock"), QStringLiteral("x")} << 2 << QString()
        << QStringLiteral("too many arguments after --lock");
    QTest::newRow("argument after --version")
        << QStringList {QStringLiteral("--version"), QStringLiteral("x")} << 2 << QString()
        << QStringLiteral("too many arguments after --version");
}

void TestCheckCommand::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errorText);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, exitCode);
    if (!output.isEmpty())
        QVERIFY2(result.lines.contains(output), qPrintable(result.lines.join(u'\n')));
    if (errorText.isEmpty())
        QCOMPARE(result.errors, QString());
    else
        QVERIFY2(result.errors.contains(errorText), qPrintable(result.errors));
}

void TestCheckCommand::relativeFolderNamedInFull()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("kit")));
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/purzelbunt"),
                  {QStringLiteral("--check"), QStringLiteral("kit")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Media check of %1/kit/").arg(folder.path()));
}

void TestCheckCommand::shippedKitChecksClean()
{
    const Run result = run({QStringLiteral("--check"), QStringLiteral(MEDIA_DIR)});
    QCOMPARE(result.errors, QString());
    for (const QString &line : result.lines)
        QVERIFY2(!line.startsWith(QLatin1String("warning")), qPrintable(line));
    QVERIFY2(result.lines.contains(QStringLiteral("Every fixed name is there.")), qPrintable(result.lines.join(u'\n')));
    QVERIFY2(result.lines.contains(QStringLiteral("Every file loads.")), qPrintable(result.lines.join(u'\n')));
    QVERIFY2(!result.lines.contains(QStringLiteral("No key or name reaches these files:")),
             qPrintable(result.lines.join(u'\n')));
    QCOMPARE(result.exitCode, 0);
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
