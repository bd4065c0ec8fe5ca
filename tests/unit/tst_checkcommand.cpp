// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "environmentoverride.h"
#include "jpegwriter.h"
#include "nonregularfile.h"
#include "tonefile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include <fcntl.h>
#include <unistd.h>
#include <jpeglib.h>
#include <jerror.h>

namespace {

// A JPEG file of `width` x `height`, written by libjpeg: colour stripes, or in
// CMYK with `cmyk`.
QByteArray jpegFile(int width, int height, bool progressive = false, bool cmyk = false)
{
    const size_t components = cmyk ? 4 : 3;
    // The casts come before the multiplication, so the product is formed in size_t and not in int.
    // A row holds three samples per pixel, or four in CMYK: 1400 pixels in RGB make 4200.
    const size_t stride = size_t(width) * components;
    std::vector<JSAMPLE> samples(stride * size_t(height));
    // The pattern wraps at 256: in row 1 the sample at i = 40 is 280 + 3 = 283, stored as 27. The
    // tests look at the size and the coding of the file, not at these values.
    for (size_t y = 0; y < size_t(height); ++y) {
        for (size_t i = 0; i < stride; ++i)
            samples[y * stride + i] = JSAMPLE((i * 7 + y * 3) & 0xFF);
    }
    // The callback gets the compressor to adjust it. Left alone, the file is coded baseline, which
    // withSize() relies on; jpeg_simple_progression() sets up several scans and with them another
    // frame marker.
    return JpegWriter::write(width, height, cmyk ? JCS_CMYK : JCS_RGB, samples, [=](jpeg_compress_struct &cinfo) {
        if (progressive)
            jpeg_simple_progression(&cinfo);
    });
}

// On failure QVERIFY returns from this function alone; the caller goes on, and folders() has to
// ask whether something failed.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// A linear congruential generator with a fixed seed, so the bytes are the same in each run. The
// state wraps modulo 2^32; the top eight bits are taken because the low bits of such a generator
// repeat after a short period. The first state is 3554416254, which gives the byte 211.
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

// `jpeg` with the size in its frame header changed to `width` x `height`.
QByteArray withSize(QByteArray jpeg, int width, int height)
{
    // Finds the baseline frame marker; a progressive file has a different one, so `jpeg` has to
    // come from jpegFile() without `progressive`. After the two marker bytes come a two-byte
    // length and one byte of precision, which puts the height at 5 and the width at 7, high byte
    // first: 65500 is stored as FF DC. The coded picture data stays as it was.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width);
    return jpeg;
}

// A 460 x 460 colouring page: white, one black line, and `greys` grey pixels.
QImage page(int greys)
{
    QImage image(460, 460, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 460; ++x)
        image.setPixel(x, 200, qRgb(0, 0, 0));
    // The greys run along row 10 from x = 10, clear of the black line in row 200: 17 of them end
    // at x = 26. No more than 450 fit before the right edge.
    for (int i = 0; i < greys; ++i)
        image.setPixel(10 + i, 10, qRgb(128, 128, 128));
    return image;
}

// What one run of the program left behind. exitCode stays at -1 when the program did not end
// normally, a value no test expects, so such a run cannot pass.
struct Run {
    int exitCode = -1;
    QStringList lines; // standard output, each line's blanks simplified
    QString errors;
};

} // namespace

// Runs the built purzelbunt program as a separate process and judges it by what a user sees: exit
// code, standard output and standard error. folders() fills a folder for --check, commandLine()
// tries the arguments themselves, and the other tests look at how folders are named in the report
// and at the shipped media.
class TestCheckCommand : public QObject {
    Q_OBJECT

private slots:
    void folders_data();
    void folders();
    void commandLine_data();
    void commandLine();
    void relativeFolderNamedInFull();
    void headNamesTheLayers();
    void shippedKitChecksClean();

private:
    Run run(const QStringList &arguments);
};

// Starts the program that lies next to the test binary, waits up to a minute and collects its
// output. The output lines are simplified, so the tests compare words with single blanks between
// them and need not know column widths or indents.
Run TestCheckCommand::run(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The check needs no display: none is given.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A platform chosen for the tests, such as offscreen, would otherwise be inherited and could
    // hide a need for a display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/purzelbunt"), arguments);
    Run result;
    // waitForFinished() is false on a timeout and also when the program could not be started. The
    // exit status is asked as well, because exitCode() means nothing after a crash.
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
    // A row is a function that fills an empty folder, the lines the report must contain, and the
    // exit code. In the lines %F stands for the folder and %K for the program's directory;
    // folders() puts them in. The list need not be complete: further lines in the report do no
    // harm.
    QTest::addColumn<std::function<void(const QString &)>>("make");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("exitCode");

    // The rows keep their functions until folders() runs them, when this function has returned.
    // They therefore capture jpeg and tone by value with [=]; a reference would dangle by then.
    const auto jpeg = [](const QString &folder, const QString &name, const QByteArray &data) {
        writeFile(folder + QLatin1Char('/') + name, data);
    };
    const auto tone = [](const QString &folder, const QString &name, double seconds) {
        QVERIFY(ToneFile::write(folder + QLatin1Char('/') + name, {{440, seconds}}));
    };

    // B.jpg and b.WAV differ in letter case, also in the extension, yet both must come under key B
    // b. The picture made with `progressive` must be reported as such, next to a baseline one.
    QTest::newRow("good files")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("a.jpg"), jpegFile(64, 48));
               tone(folder, QStringLiteral("a.wav"), 0.5);
               jpeg(folder, QStringLiteral("B.jpg"), jpegFile(40, 30, true));
               tone(folder, QStringLiteral("b.WAV"), 1.5);
           })
        << QStringList {QStringLiteral("a.jpg key A a parents' folder ok: 64 x 48, baseline"),
                        QStringLiteral("in place of %K/a.jpg"),
                        QStringLiteral("a.wav key A a parents' folder ok: 0.5 s"),
                        QStringLiteral("B.jpg key B b parents' folder ok: 40 x 30, progressive"),
                        QStringLiteral("b.WAV key B b parents' folder ok: 1.5 s"),
                        QStringLiteral("in place of %K/b.wav"),
                        QStringLiteral("Every fixed name is there."),
                        QStringLiteral("Every file loads.")}
        << 0;

    QTest::newRow("CMYK JPEG")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("c.jpg"), jpegFile(32, 32, false, true));
               tone(folder, QStringLiteral("c.wav"), 0.5);
           })
        << QStringList {QStringLiteral("c.jpg key C c parents' folder ok: 32 x 32, baseline"),
                        QStringLiteral("Every file loads.")}
        << 0;

    // The format argument overrides the suffix: without "BMP", save() would go by .jpg. What the
    // pixels hold does not matter here, only the file's type. JERR_NO_SOI comes from jerror.h, so
    // the expected number follows the libjpeg the test is built with.
    QTest::newRow("a bitmap named .jpg")
        << std::function<void(const QString &)>([=](const QString &folder) {
               QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(folder + QStringLiteral("/e.jpg"), "BMP"));
           })
        << QStringList {QStringLiteral("e.jpg key E e parents' folder shown empty (JPEG-Fehler #%1): "
                                       "not a JPEG file: it is a Windows bitmap").arg(JERR_NO_SOI)}
        << 1;

    QTest::newRow("a PNG named .jpg")
        << std::function<void(const QString &)>([=](const QString &folder) {
               QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(folder + QStringLiteral("/e.jpg"), "PNG"));
           })
        << QStringList {QStringLiteral("e.jpg key E e parents' folder shown empty (JPEG-Fehler #%1): "
                                       "not a JPEG file: it is a PNG").arg(JERR_NO_SOI)}
        << 1;

    // Changing the frame header is enough to claim this size. To encode such a picture for real,
    // jpegFile() would need 65500 * 65500 * 3 bytes, about 12.9 GB, for its samples.
    QTest::newRow("a JPEG too large to show")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("h.jpg"), withSize(jpegFile(16, 16), 65500, 65500));
           })
        << QStringList {QStringLiteral("h.jpg key H h parents' folder shown empty (JPEG-Fehler #%1): "
                                       "too large: 65500 x 65500").arg(JERR_IMAGE_TOO_BIG)}
        << 1;

    // Expects the plain message with nothing after it. The pattern in folders() covers the whole
    // line, so a guess at the file's type behind the closing quote would fail this row.
    QTest::newRow("random bytes as .wav")
        << std::function<void(const QString &)>([=](const QString &folder) {
               writeFile(folder + QStringLiteral("/d.wav"), randomBytes(4000));
           })
        << QStringList {QStringLiteral("d.wav key D d parents' folder error box \"Datei %F/d.wav kann nicht "
                                       "abgespielt werden. Das Format ist kein bekanntes Tonformat.\"")}
        << 1;

    QTest::newRow("an M4A named .wav")
        << std::function<void(const QString &)>([=](const QString &folder) {
               // The length is given because the data holds zero bytes, at which a plain C string
               // would end: 4 + 8 + 4 + 12 = 28. The literal is split after \x20, or the f of ftyp
               // would be read as a further hex digit.
               writeFile(folder + QStringLiteral("/d.wav"), QByteArray("\0\0\0\x20" "ftypM4A \0\0\0\0" "M4A isommp42", 28));
           })
        << QStringList {QStringLiteral("d.wav key D d parents' folder error box \"Datei %F/d.wav kann nicht "
                                       "abgespielt werden. Das Format ist kein bekanntes Tonformat.\": it is an "
                                       "MPEG-4 file (M4A, AAC or video), which the program cannot play; convert it, "
                                       "for example: mv d.wav d.original && ffmpeg -i d.original d.wav")}
        << 1;

    QTest::newRow("a photo named .wav")
        << std::function<void(const QString &)>([=](const QString &folder) {
               writeFile(folder + QStringLiteral("/d.wav"), jpegFile(8, 8));
           })
        << QStringList {QStringLiteral("d.wav key D d parents' folder error box \"Datei %F/d.wav kann nicht "
                                       "abgespielt werden. Das Format ist kein bekanntes Tonformat.\": it is a "
                                       "JPEG, not a sound")}
        << 1;

    // Under the name .wav the content decides: MP3, FLAC and Ogg Vorbis must load as they are.
    // t.m4a holds just the text "m4a" and must still get the advice to convert, so that advice
    // rests on the name. Files that are merely out of reach leave the exit code at 0.
    QTest::newRow("sounds of other formats")
        << std::function<void(const QString &)>([=](const QString &folder) {
               QVERIFY(ToneFile::write(folder + QStringLiteral("/m.wav"), {{440, 1.0}},
                                       SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III));
               QVERIFY(ToneFile::write(folder + QStringLiteral("/n.wav"), {{440, 1.0}}, SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
               QVERIFY(ToneFile::write(folder + QStringLiteral("/o.wav"), {{440, 1.0}}, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
               QVERIFY(ToneFile::write(folder + QStringLiteral("/s.mp3"), {{440, 1.0}},
                                       SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III));
               writeFile(folder + QStringLiteral("/t.m4a"), "m4a");
           })
        << QStringList {QStringLiteral("m.wav key M m parents' folder ok: 1.* s, an MP3 file, which plays as it is"),
                        QStringLiteral("n.wav key N n parents' folder ok: 1.0 s, a FLAC file, which plays as it is"),
                        QStringLiteral("o.wav key O o parents' folder ok: 1.0 s, an Ogg Vorbis file, which plays as it is"),
                        QStringLiteral("s.mp3 (would work as s.wav, renamed: it plays as it is)"),
                        QStringLiteral("t.m4a (would work as t.wav, converted to WAVE: ffmpeg -i t.m4a t.wav)")}
        << 0;

    // One second over the minute, so the warning must appear, while the exit code stays 0: a
    // warning is no failure. The low rate keeps the file small, at 61 * 8000 = 488000 frames.
    QTest::newRow("a sound longer than a minute")
        << std::function<void(const QString &)>([=](const QString &folder) {
               QVERIFY(ToneFile::write(folder + QStringLiteral("/l.wav"), {{440, 61}}, SF_FORMAT_PCM_16, 8000));
           })
        << QStringList {QStringLiteral("l.wav key L l parents' folder ok: 61.0 s"),
                        QStringLiteral("warning: l.wav: longer than a minute (61.0 s): the child hears it to its end "
                                       "unless another key cuts it off")}
        << 0;

    // The names would fit, but the check must not read such files as media: a blocking open of a
    // FIFO without a writer would hang until the timeout in run(). Passing them over still counts
    // as a failure, hence exit code 1.
    QTest::newRow("special files of media names")
        << std::function<void(const QString &)>([=](const QString &folder) {
               QVERIFY(makeNonRegularFile(folder + QStringLiteral("/a.wav"), QStringLiteral("fifo")));
               QVERIFY(makeNonRegularFile(folder + QStringLiteral("/b.wav"), QStringLiteral("device")));
               QVERIFY(makeNonRegularFile(folder + QStringLiteral("/c.jpg"), QStringLiteral("folder")));
           })
        << QStringList {QStringLiteral("a.wav no key parents' folder passed over: a FIFO, not a regular file"),
                        QStringLiteral("b.wav no key parents' folder passed over: a device, not a regular file"),
                        QStringLiteral("c.jpg no key parents' folder passed over: a folder, not a regular file"),
                        QStringLiteral("3 of *")}
        << 1;

    QTest::newRow("names to put right")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("a.jpg.jpg"), jpegFile(8, 8));
               jpeg(folder, QStringLiteral("._a.jpg"), "\0\x05\x16\x07");
               writeFile(folder + QStringLiteral("/Thumbs.db"), "litter");
               // A Latin-1 name from an old stick, which no QString can spell.
               const QByteArray name = QFile::encodeName(folder) + "/k\xe4se.jpg";
               // The name goes to ::open() as raw bytes: E4 is ä in Latin-1 but no complete
               // sequence in UTF-8. The file stays empty, which is enough, as the expected line is
               // about its name.
               const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
               QVERIFY(descriptor >= 0);
               ::close(descriptor);
           })
        << QStringList {QStringLiteral("Names to put right:"),
                        QStringLiteral("a.jpg.jpg: the extension is there twice (a file manager that hides "
                                       "extensions): rename it to a.jpg"),
                        QStringLiteral("._a.jpg: left behind by macOS or Windows, no picture or sound: it can be deleted"),
                        QStringLiteral("Thumbs.db: left behind by macOS or Windows, no picture or sound: it can be deleted"),
                        QString::fromUtf8("käse.jpg in %F/: the name is not valid UTF-8, so no key reaches it: "
                                          "rename it, for example: mv $'k\\xe4se.jpg' 'käse.jpg'")}
        << 0;

    // A duration of 0 makes a sound file without frames. No error box is expected for it, yet a
    // file that plays nothing must count as a failure. web.wav belongs to the animation window, so
    // the line names no key.
    QTest::newRow("a sound without frames")
        << std::function<void(const QString &)>([=](const QString &folder) {
               tone(folder, QStringLiteral("web.wav"), 0);
           })
        << QStringList {QStringLiteral("web.wav animation window parents' folder silent (no sound in the file)")}
        << 1;

    // 999 Hz lies one below the lowest rate the message allows, so this row tests the edge of the
    // range.
    QTest::newRow("a sound at a rate the player refuses")
        << std::function<void(const QString &)>([=](const QString &folder) {
               QVERIFY(ToneFile::write(folder + QStringLiteral("/f.wav"), {{100, 0.5}}, SF_FORMAT_PCM_16, 999));
           })
        << QStringList {QString::fromUtf8("f.wav key F f parents' folder error box \"Datei %F/f.wav kann nicht "
                                          "abgespielt werden. Abtastrate 999 Hz wird nicht unterstützt "
                                          "(1000 bis 384000 Hz).\"")}
        << 1;

    // A file out of reach is listed with a working name where there is a near one: apple.jpg gets
    // none, Horn.wav gets Horns.wav. É.JPG loads, but letter case is ignored only from A to Z, so
    // key é does not find it and a warning is due. None of this changes the exit code.
    QTest::newRow("unreachable names")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("apple.jpg"), jpegFile(8, 8));
               jpeg(folder, QStringLiteral("a.jpeg"), jpegFile(8, 8));
               jpeg(folder, QStringLiteral("a.png"), jpegFile(8, 8));
               jpeg(folder, QStringLiteral("É.JPG"), jpegFile(8, 8));
               tone(folder, QStringLiteral("Horn.wav"), 0.1);
               writeFile(folder + QStringLiteral("/notes.txt"), "not media");
           })
        << QStringList {QStringLiteral("No key or name reaches these files:"),
                        QStringLiteral("apple.jpg"),
                        QStringLiteral("a.jpeg (would work as a.jpg)"),
                        QStringLiteral("a.png (would work as a.jpg, converted to JPEG)"),
                        QStringLiteral("Horn.wav (would work as Horns.wav)"),
                        QStringLiteral("É.JPG key É parents' folder ok: 8 x 8, baseline"),
                        QStringLiteral("warning: key é finds no file, key É does: beyond A to Z a name "
                                       "matches only in its own letter case (é.jpg, é.wav)")}
        << 0;

    QTest::newRow("control characters in names")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("\x1b.jpg"), jpegFile(8, 8));
               tone(folder, QStringLiteral("\x1b.wav"), 0.1);
               jpeg(folder, QStringLiteral("\x1b[2Jred\u202e.png"), jpegFile(8, 8));
           })
        << QStringList {QStringLiteral("\\x1b.jpg key Escape parents' folder ok: 8 x 8, baseline"),
                        QStringLiteral("\\x1b.wav key Escape parents' folder ok: 0.1 s"),
                        QStringLiteral("\\x1b[2Jred\\u202e.png")}
        << 0;

    // The 17 greys of page(17) must come back as the count in the warning, while the page still
    // loads and the exit code stays 0. MB3.BMP in capitals must be taken as a colouring page just
    // like mb2.bmp.
    QTest::newRow("grey page")
        << std::function<void(const QString &)>([=](const QString &folder) {
               QVERIFY(page(17).save(folder + QStringLiteral("/mb2.bmp"), "BMP"));
               QVERIFY(page(0).save(folder + QStringLiteral("/MB3.BMP"), "BMP"));
           })
        << QStringList {QStringLiteral("mb2.bmp colouring page 2 parents' folder ok: 460 x 460"),
                        QStringLiteral("warning: mb2.bmp: 17 pixels are neither black nor white: "
                                       "a fill stops at them and leaves specks"),
                        QStringLiteral("MB3.BMP colouring page 3 parents' folder ok: 460 x 460")}
        << 0;

    // The name makes this a colouring page and the content is plain text, so the report must quote
    // the text of the error box and the check must fail.
    QTest::newRow("a page that is no bitmap")
        << std::function<void(const QString &)>([=](const QString &folder) {
               writeFile(folder + QStringLiteral("/MB4.BMP"), "no bitmap at all");
           })
        << QStringList {QStringLiteral("MB4.BMP colouring page 4 parents' folder error box \"Bitmap ist ungültig.\"")}
        << 1;

    // The expected sizes follow from a screen of 1366 x 768. For w.jpg the width decides: 600 *
    // 1366 / 1400 = 585.4, shown as 585. For x.jpg the height does: 12000 * 768 / 9000 = 1024.
    // t.jpg is high enough with 480 against 454 but too narrow with 640 against 663, and one side
    // is enough for the warning.
    QTest::newRow("pictures larger than the screen and too small")
        << std::function<void(const QString &)>([=](const QString &folder) {
               jpeg(folder, QStringLiteral("w.jpg"), jpegFile(1400, 600));
               tone(folder, QStringLiteral("w.wav"), 0.1);
               // More pixels than a picture may decode to at full size: the
               // window decodes it at the scale that fits the screen.
               jpeg(folder, QStringLiteral("x.jpg"), withSize(jpegFile(16, 16), 12000, 9000));
               tone(folder, QStringLiteral("x.wav"), 0.1);
               jpeg(folder, QStringLiteral("t.jpg"), jpegFile(640, 480));
               tone(folder, QStringLiteral("t.wav"), 0.1);
           })
        << QStringList {QStringLiteral("w.jpg key W w parents' folder ok: 1400 x 600, baseline, "
                                       "shown at 1366 x 585 to fit the screen"),
                        QStringLiteral("x.jpg key X x parents' folder ok: 12000 x 9000, baseline, "
                                       "shown at 1024 x 768 to fit the screen"),
                        QStringLiteral("warning: t.jpg: smaller than its animal regions, which reach to "
                                       "663 x 454: the parts outside cannot be pressed"),
                        QStringLiteral("Every file loads.")}
        << 0;

    // What the kit gives is what the child gets: no fixed name is missing.
    QTest::newRow("empty folder")
        << std::function<void(const QString &)>([](const QString &) {})
        << QStringList {QStringLiteral("a.jpg key A a kit ok: *"),
                        QStringLiteral("purzel.htm animation window kit ok: *"),
                        QStringLiteral("Every fixed name is there."),
                        QStringLiteral("Every file loads.")}
        << 0;
}

// Fills a temporary folder through the row's function, lists it, runs --check on it and looks for
// each expected line anywhere in the output; the order of the lines is not tested. Exit code,
// standard error and a second listing of the folder follow.
void TestCheckCommand::folders()
{
    QFETCH(std::function<void(const QString &)>, make);
    QFETCH(QStringList, lines);
    QFETCH(int, exitCode);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    make(folder.path());
    // A QVERIFY that fails inside make() does not end this test, so the failure is asked for here;
    // otherwise the check would run on a half-filled folder and bury the real cause.
    if (QTest::currentTestFailed())
        return;
    // Taken after make() and before the run, so that a difference at the end is the program's
    // doing. Without Hidden, names with a leading dot such as ._a.jpg would be missing from the
    // list.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const Run result = run({QStringLiteral("--check"), folder.path()});
    QVERIFY2(result.lines.contains(QStringLiteral("parents' folder: %1/ (given to the check, in the place of the "
                                                  "parents' folder)").arg(folder.path())),
             qPrintable(result.lines.join(u'\n')));
    for (QString line : lines) {
        // The placeholders go in before the text is escaped, so a dot in a path matches only a
        // dot. escape() turns * into \*, which then becomes .*, so that "3 of *" matches "3 of
        // 20". simplified() gives the expected text the same single blanks as the lines from
        // run().
        line = line.replace(QStringLiteral("%F"), folder.path())
                   .replace(QStringLiteral("%K"), QCoreApplication::applicationDirPath())
                   .simplified();
        // A '*' stands for any text: a length an encoder rounds, the count of the kit's files.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(line).replace(QStringLiteral("\\*"), QStringLiteral(".*"))));
        if (!std::any_of(result.lines.cbegin(), result.lines.cend(),
                         [&](const QString &printed) { return pattern.match(printed).hasMatch(); }))
            QFAIL(qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(line, result.lines.join(u'\n'))));
    }
    // A special file is no name to take.
    QVERIFY2(std::none_of(result.lines.cbegin(), result.lines.cend(),
                          [](const QString &printed) { return printed.contains(QStringLiteral("(would work as a.wav)")); }),
             qPrintable(result.lines.join(u'\n')));
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.errors, QString());
    // The check writes nothing into the folder it reads.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// A refused command line ends with 2, which keeps it apart from the 1 of a check that found files
// that do not load.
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
    // QFINDTESTDATA looks up this source file: a path that exists, unlike the one in the row
    // before, and still is no folder.
    QTest::newRow("a file is no folder")
        << QStringList {QStringLiteral("--check"), QFINDTESTDATA("tst_checkcommand.cpp")} << 2 << QString()
        << QStringLiteral("is no folder");
    QTest::newRow("a file to open") << QStringList {QStringLiteral("a.jpg")} << 2 << QString()
                                    << QStringLiteral("a.jpg: the program opens no files");
    QTest::newRow("unknown option") << QStringList {QStringLiteral("--kiosk")} << 2 << QString()
                                    << QStringLiteral("unknown option --kiosk");
    // Neither folder needs to exist: the surplus argument must be refused before a folder is
    // looked at, or the message would be about a missing folder.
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
    // The two empty columns mean different things: with an empty output, standard output is not
    // looked at, but with an empty errorText, standard error must be empty.
    if (!output.isEmpty())
        QVERIFY2(result.lines.contains(output), qPrintable(result.lines.join(u'\n')));
    if (errorText.isEmpty())
        QCOMPARE(result.errors, QString());
    else
        QVERIFY2(result.errors.contains(errorText), qPrintable(result.errors));
}

// Starts the program itself and not through run(), which sets no working directory for a relative
// path to start from, and which would simplify away the layout tested here.
void TestCheckCommand::relativeFolderNamedInFull()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    // Has to exist before the start: "kit" is resolved against the working directory set above,
    // and a missing folder would end the program with 2.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("kit")));
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/purzelbunt"),
                  {QStringLiteral("--check"), QStringLiteral("kit")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    // The line break and the two blanks pin the start of the line and its indent. The path must be
    // printed in full and with a final slash, though just "kit" was given.
    QVERIFY2(output.contains(QStringLiteral("\n  parents' folder: %1/kit/ (given to the check").arg(folder.path())),
             qPrintable(output));
    // Root reads what the child's account may not: the check says so.
    QCOMPARE(output.contains(QStringLiteral("\nChecked as root, who may read every file")), ::geteuid() == 0);
}

// Without a folder the check reads what the child gets: the parents' folder
// (with how to make it, while it does not exist), a household folder, the kit.
void TestCheckCommand::headNamesTheLayers()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Makes share/purzelbunt but not data/purzelbunt, so that the parents' folder is the missing
    // one.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("share/purzelbunt")));
    // run() hands the environment of this process on to the program, so both variables must be in
    // place when it is called. As named locals the two objects last until the end of the test;
    // unnamed temporaries would be gone by the next line.
    const EnvironmentOverride dataHome("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
    const EnvironmentOverride dataDirs("XDG_DATA_DIRS", QFile::encodeName(root.filePath("share")));
    // In capitals, and still it must take the place of the kit's a.wav, as the last two expected
    // lines say.
    QVERIFY(ToneFile::write(root.filePath("share/purzelbunt/A.WAV"), {{440, 0.5}}));

    const Run result = run({QStringLiteral("--check")});
    const QString parents = root.filePath("data/purzelbunt/");
    const QString household = root.filePath("share/purzelbunt/");
    const QString kit = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The texts have no indent, since run() simplifies the lines. arg() fills in both places of %1
    // in the first one, and the paths carry the final slash that the program prints.
    const QStringList expected {
        QStringLiteral("parents' folder: %1 (does not exist; make it with: mkdir -p %1 and copy the family's "
                       "pictures and sounds into it)").arg(parents),
        QStringLiteral("household folder: %1").arg(household),
        QStringLiteral("kit: %1").arg(kit),
        QStringLiteral("A.WAV key A a household folder ok: 0.5 s"),
        QStringLiteral("in place of %1a.wav").arg(kit)};
    for (const QString &line : expected)
        QVERIFY2(result.lines.contains(line), qPrintable(line + QStringLiteral("\nnot in:\n") + result.lines.join(u'\n')));
    // A parents' folder that does not exist yet is no failure.
    QCOMPARE(result.exitCode, 0);
}

// Holds the shipped media to more than a family's folder: warnings and files out of reach, which
// leave the exit code at 0 in the rows of folders(), must not occur here. The exit code would not
// show them, so the output is searched for each.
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

// Makes a QCoreApplication, which applicationDirPath() needs, but no GUI application, so the tests
// themselves run without a display as well.
QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
