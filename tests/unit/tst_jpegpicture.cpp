// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/jpegpicture.h"
#include "core/jpegprogress.h"
#include "core/programerror.h"
#include "jpegwriter.h"
#include "meancolour.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <array>
#include <tuple>
#include <vector>
#include <jerror.h>
#include <jpeglib.h>

namespace {

// Checks JpegPicture and its progress reports on real JPEG files. initTestCase() has cjpeg make
// the shared files, so it must come before the other tests and their data functions; these work on
// copies, some with altered bytes. Further files come from libjpeg itself, for colour models and
// EXIF data. Results are held against djpeg, expected sizes and error codes, or the reports that a
// Recorder collects. Most tests of timing hand in a clock of their own, so that nothing has to
// wait.
struct Report {
    ProgressStage stage;
    int percent;
    bool redraw;
    QRect band;
};

// Collects every report of one decoding.
struct Recorder {
    QList<Report> reports;
    // The returned function holds a pointer to this recorder, so the recorder has to outlive the
    // decoding that uses it.
    JpegPicture::ProgressFn fn()
    {
        return [this](ProgressStage stage, int percent, bool redraw, const QRect &band) {
            reports.append({stage, percent, redraw, band});
        };
    }
    QList<Report> running() const
    {
        QList<Report> result;
        for (const Report &report : reports) {
            if (report.stage == ProgressStage::Running)
                result.append(report);
        }
        return result;
    }
};

// One progress-monitor call on a 10 x 100 picture: at `time`, in pass `completed`
// of `total`, `rows` rows done (the output row and the pass counter).
struct Call {
    qint64 time;
    int rows;
    // With the defaults a call belongs to a single pass, so {500, 50} is half of the whole work at
    // 500 ms.
    int completed = 0;
    int total = 1;
};

// An expected report: the percentage and the band's first and end row.
struct Expected {
    int percent;
    // The band runs from top up to, but not including, bottom: {7, 3, 7} is a report of 7 percent
    // for the rows 3 to 6.
    int top;
    int bottom;
};

// A clock that moves on by `step` milliseconds at every reading.
JpegPicture::Clock steppingClock(qint64 step)
{
    // The count lives in the lambda, so each clock starts afresh. The first reading already gives
    // step, not 0, and a step of 0 makes a clock that stands still.
    return [now = qint64(0), step]() mutable {
        now += step;
        return now;
    };
}

// Sets four fields and leaves the rest, such as targetSize, at their defaults. The argument order
// matters at the calls: 8-bit pixels first, then progressive display.
JpegOptions options(bool pixelFormat8, bool progressiveDisplay, int scale = 1, bool grayscale = false)
{
    JpegOptions result;
    result.pixelFormat8 = pixelFormat8;
    result.progressiveDisplay = progressiveDisplay;
    result.scale = scale;
    result.grayscale = grayscale;
    return result;
}

// The options the main window decodes with.
JpegOptions windowOptions()
{
    return options(true, true);
}

// Smooth gradients, hard-edged shapes and fine detail: a picture of far more than
// 236 colours that exercises the colour quantiser, the dithering and the edges of
// the 8 x 8 blocks (the odd size leaves partial blocks).
QImage colourful(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The sine swings between -1 and 1, so blue stays within 0 to 255. Red and green stay
            // in range because x and y are smaller than the divisor: at a width of 317, the last
            // column gives 316 * 255 / 317 = 254.
            const int blue = int(127.5 + 127.5 * std::sin((x + 2 * y) / 11.0));
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, blue));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(QColor(250, 220, 20));
    painter.drawEllipse(QRect(width / 8, height / 8, width / 2, height / 2));
    painter.setBrush(QColor(200, 30, 60));
    painter.drawRect(QRect(width / 2, height / 2, width / 3, height / 3));
    painter.setPen(QPen(QColor(20, 120, 40), 1));
    for (int x = 0; x < width; x += 7)
        painter.drawLine(x, height - 20, x + 10, height - 1);
    return image;
}

// Brings 8-bit and 24-bit pictures to one format, so that they are compared by colour and not by
// palette index or pixel layout.
QImage asRgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The first differing pixel of two pictures of equal size, or an empty text.
QString firstDifference(const QImage &actual, const QImage &expected)
{
    // The sizes must agree before the loops run, since they read the same position in both
    // pictures.
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is %3, expected %4")
                    .arg(x).arg(y).arg(actual.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16);
        }
    }
    return {};
}

// The casts to uchar keep a byte from 0x80 up from turning negative where char is signed. The
// bytes 0x01 0x3D give 317. The caller sees to it that at + 1 lies within the data.
int bigEndian16(const QByteArray &bytes, qsizetype at)
{
    return (uchar(bytes[at]) << 8) | uchar(bytes[at + 1]);
}

void setBigEndian16(QByteArray &bytes, qsizetype at, int value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value & 0xff);
}

// One marker segment of a JPEG stream, from its 0xFF to its end; a scan (SOS)
// includes its entropy-coded data.
struct Segment {
    // The second byte of the marker, for example 0xda for the start of a scan. The range begin to
    // end excludes end, so end is also where the next segment begins.
    int marker;
    qsizetype begin;
    qsizetype end;
};

// Walks through the file from segment to segment and stops after the end marker or when the data
// runs out. It relies on a well-formed file, such as cjpeg writes, in which each segment follows
// directly on the one before.
QList<Segment> segmentsOf(const QByteArray &jpeg)
{
    QList<Segment> segments;
    // Skips the two bytes of the start marker, which has no length field.
    qsizetype pos = 2;
    while (pos + 1 < jpeg.size()) {
        const int marker = uchar(jpeg[pos + 1]);
        // The end marker has no length field either, so it must be dealt with before the length is
        // read.
        if (marker == 0xd9) {
            segments.append({marker, pos, pos + 2});
            break;
        }
        // The length field counts its own two bytes but not the two of the marker. A length of 17
        // at position 100 thus gives an end of 100 + 2 + 17 = 119.
        qsizetype end = pos + 2 + bigEndian16(jpeg, pos + 2);
        // The length of a scan covers its header alone. The coded data behind it runs to the next
        // 0xFF that starts a real marker: 0xFF 0x00 stands for a data byte, and 0xD0 to 0xD7 are
        // restart markers within the scan.
        if (marker == 0xda) {
            while (end + 1 < jpeg.size()
                   && !(uchar(jpeg[end]) == 0xff && uchar(jpeg[end + 1]) != 0
                        && (uchar(jpeg[end + 1]) < 0xd0 || uchar(jpeg[end + 1]) > 0xd7)))
                ++end;
        }
        segments.append({marker, pos, end});
        pos = end;
    }
    return segments;
}

QList<Segment> segmentsOf(const QByteArray &jpeg, int marker)
{
    QList<Segment> result;
    for (const Segment &segment : segmentsOf(jpeg)) {
        if (segment.marker == marker)
            result.append(segment);
    }
    return result;
}

// A copy of the baseline or progressive `jpeg` with the frame header's size
// replaced. Made larger, every scan ends long before its last block: the decoder
// passes over the rest as blocks without data.
QByteArray withSize(QByteArray jpeg, int width, int height)
{
    QList<Segment> frames = segmentsOf(jpeg, 0xc0) + segmentsOf(jpeg, 0xc2);
    // The list must not be empty. Frames of arithmetic coding have other markers than the two
    // looked for, so such a file must not be passed in.
    const Segment frame = frames.first();
    // Behind the marker (2 bytes), the length (2) and the sample precision (1) come the height at
    // offset 5 and the width at offset 7.
    setBigEndian16(jpeg, frame.begin + 5, height);
    setBigEndian16(jpeg, frame.begin + 7, width);
    return jpeg;
}

// A copy of the progressive `jpeg` whose first Huffman table after the first scan
// holds more codes than allowed: the decoder stops there, after the first scan.
QByteArray withBadTableAfterFirstScan(QByteArray jpeg)
{
    const qsizetype firstScan = segmentsOf(jpeg, 0xda).first().begin;
    for (const Segment &segment : segmentsOf(jpeg, 0xc4)) {
        // Tables in front of the first scan are left alone, so that this scan can still be
        // decoded.
        if (segment.begin > firstScan) {
            // The 16 counts of codes per code length start at offset 5, behind the marker, the
            // length and the table's number. Set to 255 each, they add up to 4080 codes, while
            // libjpeg accepts 256 at most.
            for (int i = 0; i < 16; ++i)
                jpeg[segment.begin + 5 + i] = char(0xff);
            return jpeg;
        }
    }
    qFatal("no Huffman table after the first scan");
}

// A scan script of 99 scans for cjpeg's -scans, for a colour picture: the DC
// coefficients of all components in six steps, each luminance AC coefficient in
// a scan of its own and the first 28 of them refined once more, the chroma AC
// coefficients in one scan each.
QString manyScansScript()
{
    // Each line names the components, the range of coefficients, and the bit positions before and
    // after the scan. The lines add up to 1 + 5 for DC, 63 for luminance, 2 for chroma and 28
    // refinements, which makes 99.
    QStringList scans{QStringLiteral("0,1,2: 0-0, 0, 5;")};
    for (int bit = 5; bit > 0; --bit)
        scans << QStringLiteral("0,1,2: 0-0, %1, %2;").arg(bit).arg(bit - 1);
    // These scans leave out the lowest bit of each coefficient. The refinements further down add
    // it for coefficients 1 to 28, and the others stay without it.
    for (int k = 1; k <= 63; ++k)
        scans << QStringLiteral("0: %1-%1, 0, 1;").arg(k);
    scans << QStringLiteral("1: 1-63, 0, 0;") << QStringLiteral("2: 1-63, 0, 0;");
    for (int k = 1; k <= 28; ++k)
        scans << QStringLiteral("0: %1-%1, 1, 0;").arg(k);
    return scans.join(QLatin1Char('\n'));
}

// A copy of the progressive `jpeg` whose last scan is repeated until the file has
// `scans` scans. The repeats only refine again what is already refined, which
// libjpeg passes over with warnings.
QByteArray withScans(QByteArray jpeg, int scans)
{
    const QList<Segment> sos = segmentsOf(jpeg, 0xda);
    const QByteArray last = jpeg.mid(sos.last().begin, sos.last().end - sos.last().begin);
    // The position stays valid through the loop: each copy is inserted in front of the end marker
    // and pushes it further back. A file that already has the wanted number of scans, or more,
    // comes back unchanged.
    const qsizetype eoi = segmentsOf(jpeg, 0xd9).first().begin;
    for (qsizetype i = sos.size(); i < scans; ++i)
        jpeg.insert(eoi, last);
    return jpeg;
}

// Returns an empty text for an acceptable outcome and a description of the problem otherwise. The
// outer try covers the reading of the header in the constructor, the inner one the decoding, since
// after a failed decoding there is still a picture object whose state has to be checked.
QString outcomeOf(const QByteArray &bytes, const JpegOptions &decodeOptions)
{
    try {
        JpegPicture picture(bytes);
        picture.setOptions(decodeOptions);
        try {
            picture.decode();
        } catch (const JpegError &) {
            if (!picture.isDecoded())
                return QStringLiteral("not marked as decoded after a failure");
            return {};
        }
        const QImage &image = picture.image();
        const int scale = decodeOptions.scale;
        // Sizes are rounded up: 29 pixels at a scale of 4 give (29 + 3) / 4 = 8. The sum holds for
        // options without a target size, which would change the scale.
        if (image.width() != (picture.width() + scale - 1) / scale
            || image.height() != (picture.height() + scale - 1) / scale)
            return QStringLiteral("decoded to %1x%2 from a %3x%4 header")
                .arg(image.width()).arg(image.height()).arg(picture.width()).arg(picture.height());
        return {};
    } catch (const JpegError &) {
        return {};
    } catch (const std::exception &e) {
        // JpegError is the one exception that damaged input may lead to. Anything else, such as a
        // failed allocation, counts as a problem.
        return QStringLiteral("unexpected exception: %1").arg(QString::fromLocal8Bit(e.what()));
    }
}

// What libjpeg is to write: samples of `components` bytes a pixel in `input`,
// stored in the file as `stored`, every component at full resolution (no
// chroma subsampling, so that hard edges keep their colours).
struct Encoding {
    int width = 0;
    int height = 0;
    J_COLOR_SPACE input = JCS_RGB;
    J_COLOR_SPACE stored = JCS_YCbCr;
    // Row by row from the top, width * height pixels with their components side by side.
    std::vector<JSAMPLE> samples;
    QByteArray app1;
    bool adobeMarker = true;
    bool progressive = false;
};

QByteArray libjpegFile(const Encoding &e)
{
    return JpegWriter::write(e.width, e.height, e.input, e.samples, [&e](jpeg_compress_struct &cinfo) {
        // The order matters. jpeg_set_colorspace() sets the sampling factors and the flag for
        // Adobe's marker itself, so both can be overridden only after it, and
        // jpeg_simple_progression() builds its scans from the components that are set by then.
        jpeg_set_colorspace(&cinfo, e.stored);
        jpeg_set_quality(&cinfo, 100, TRUE);
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
        cinfo.write_Adobe_marker = e.adobeMarker;
        if (e.progressive)
            jpeg_simple_progression(&cinfo);
    }, e.app1);
}

// 32 x 16 in four colours: red top left, green top right, blue bottom left,
// white bottom right.
Encoding quadrants()
{
    Encoding e;
    e.width = 32;
    e.height = 16;
    for (int y = 0; y < e.height; ++y) {
        for (int x = 0; x < e.width; ++x) {
            // Each quadrant is 16 x 8 pixels and so made of whole 8 x 8 blocks. No block holds two
            // colours, which keeps compression from smearing the borders.
            const QRgb colour = y < 8 ? (x < 16 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                      : (x < 16 ? qRgb(0, 0, 255) : qRgb(255, 255, 255));
            e.samples.insert(e.samples.end(), {JSAMPLE(qRed(colour)), JSAMPLE(qGreen(colour)), JSAMPLE(qBlue(colour))});
        }
    }
    return e;
}

// The tolerance applies to red, green and blue separately and includes the limit itself. Alpha is
// not compared.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString colourText(QRgb c)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace

// Makes the types known to Qt's meta-type system, which addColumn() and QFETCH use to store and
// check the values of data rows.
Q_DECLARE_METATYPE(JpegOptions)
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Expected)

class TestJpegPicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesDjpeg_data();
    void matchesDjpeg();
    void readsOnlyTheHeader_data();
    void readsOnlyTheHeader();
    void emptyInput();
    void notAJpegHeader_data();
    void notAJpegHeader();
    void damagedData_data();
    void damagedData();
    void pixelBound_data();
    void pixelBound();
    void decodedPixelBound_data();
    void decodedPixelBound();
    void scanLimit_data();
    void scanLimit();
    void percentDone_data();
    void percentDone();
    void throttle_data();
    void throttle();
    void progressOfARealDecoding();
    void quickPasses_data();
    void quickPasses();
    void quickPassesDitherInAFixedPattern();
    void quickPassBudget_data();
    void quickPassBudget();
    void quickPassesWithoutBlockSmoothing();
    void yieldFunction();
    void optionsDiscardTheImage();
    void callbackMisuse();
    void damagedInputSweep_data();
    void damagedInputSweep();
    void exifOrientations_data();
    void exifOrientations();
    void cmykColours_data();
    void cmykColours();
    void scaledToATarget_data();
    void scaledToATarget();

private:
    QByteArray cjpeg(const QImage &image, const QStringList &arguments);
    QImage djpeg(const QByteArray &jpeg, const QStringList &arguments);
    QString run(const QString &program, const QStringList &arguments, bool warningsAllowed);

    // Holds the input and output files of cjpeg and djpeg, and is deleted together with the test
    // object.
    QTemporaryDir m_dir;
    QString m_cjpeg;
    QString m_djpeg;
    QImage m_source;
    QByteArray m_baseline;
    QByteArray m_progressive;
    QByteArray m_arithmetic;
    QByteArray m_arithmeticProgressive;
    QByteArray m_grey;
    // 99 scans: of the colourful picture, and almost empty ones of a 10000 x
    // 10000 picture of one colour (a file of a few kilobytes).
    QByteArray m_manyScans;
    QByteArray m_manyEmptyScans;
};

// Returns an empty text on success and a description of the failure otherwise. It does not end the
// test itself, as that is left to cjpeg() and djpeg().
QString TestJpegPicture::run(const QString &program, const QStringList &arguments, bool warningsAllowed)
{
    QProcess process;
    process.start(program, arguments);
    // The result is false after 60 seconds and also when the program could not be started at all,
    // so both cases give the same message.
    if (!process.waitForFinished(60000))
        return QStringLiteral("%1 did not finish").arg(program);
    // djpeg ends with status 2 when the decoder gave warnings (a file cut short).
    if (process.exitStatus() != QProcess::NormalExit
        || !(process.exitCode() == 0 || (warningsAllowed && process.exitCode() == 2)))
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return {};
}

// Compresses the image and returns the file's bytes. The file names are the same at each call,
// which works because the result is read into memory before the next call overwrites it.
QByteArray TestJpegPicture::cjpeg(const QImage &image, const QStringList &arguments)
{
    const QString input = m_dir.filePath(QStringLiteral("in.ppm"));
    const QString output = m_dir.filePath(QStringLiteral("out.jpg"));
    // The QVERIFY macros leave a function with a plain return and so do not fit one that returns a
    // value. qFatal() ends the whole run, for without these files the tests have nothing to work
    // on.
    if (!image.save(input, "PPM"))
        qFatal("cannot write %s", qPrintable(input));
    const QString error = run(m_cjpeg, arguments + QStringList{QStringLiteral("-outfile"), output, input}, false);
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(output));
    return file.readAll();
}

// Decodes with the reference program. Status 2 is let through, as some tests pass in files that
// are cut short.
QImage TestJpegPicture::djpeg(const QByteArray &jpeg, const QStringList &arguments)
{
    const QString input = m_dir.filePath(QStringLiteral("in.jpg"));
    const QString output = m_dir.filePath(QStringLiteral("out.pnm"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
        qFatal("cannot write %s", qPrintable(input));
    // Closing writes out what QFile still holds in its buffer. Otherwise djpeg could read an
    // incomplete file.
    file.close();
    const QString error = run(m_djpeg, arguments + QStringList{QStringLiteral("-pnm"), QStringLiteral("-outfile"), output, input}, true);
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    // If the file cannot be read, the image is null, and firstDifference() then reports the
    // difference in size.
    return QImage(output);
}

void TestJpegPicture::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
    m_djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    // A failed check in initTestCase() makes QtTest skip all the other tests, so a missing program
    // shows up once and not as a row of follow-up errors.
    QVERIFY2(!m_cjpeg.isEmpty() && !m_djpeg.isEmpty(),
             "cjpeg and djpeg are needed (package libjpeg-turbo-progs, see scripts/install-deps.sh)");
    m_source = colourful(317, 239);
    m_baseline = cjpeg(m_source, {});
    m_progressive = cjpeg(m_source, {QStringLiteral("-progressive")});
    m_arithmetic = cjpeg(m_source, {QStringLiteral("-arithmetic")});
    m_arithmeticProgressive = cjpeg(m_source, {QStringLiteral("-arithmetic"), QStringLiteral("-progressive")});
    m_grey = cjpeg(m_source, {QStringLiteral("-grayscale"), QStringLiteral("-progressive")});

    const QString script = m_dir.filePath(QStringLiteral("scans.txt"));
    QFile scriptFile(script);
    QVERIFY(scriptFile.open(QIODevice::WriteOnly));
    scriptFile.write(manyScansScript().toLatin1());
    // The script has to be closed, and so written out, before cjpeg reads it in the next step.
    scriptFile.close();
    m_manyScans = cjpeg(m_source, {QStringLiteral("-scans"), script});
    QImage flat(16, 16, QImage::Format_RGB32);
    flat.fill(qRgb(90, 150, 210));
    // The scans hold data for 16 x 16 pixels, while the header claims 10000 x 10000. That gives a
    // decoder the full work of 99 scans over a large picture from a tiny file.
    m_manyEmptyScans = withSize(cjpeg(flat, {QStringLiteral("-scans"), script}), 10000, 10000);
}

void TestJpegPicture::matchesDjpeg_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<JpegOptions>("options");
    QTest::addColumn<QStringList>("djpegArguments");

    // The pictures are compared pixel by pixel, so djpeg must use the same number of colours,
    // error diffusion (fs) and integer transform as the decoder under test. A change of any of
    // these there has to be followed here.
    const QStringList palette{QStringLiteral("-colors"), QStringLiteral("236"), QStringLiteral("-dither"),
                              QStringLiteral("fs"), QStringLiteral("-dct"), QStringLiteral("int")};
    const QStringList colour{QStringLiteral("-dct"), QStringLiteral("int")};
    // Keeps the first 60 percent of the bytes. The header stays whole, and the decoder has to fill
    // in the missing end in the same way as djpeg.
    const auto cut = [](const QByteArray &jpeg) { return jpeg.left(jpeg.size() * 6 / 10); };

    QTest::newRow("baseline, 8-bit") << m_baseline << windowOptions() << palette;
    // This row and the next expect the same picture from the same file, so the quick passes shown
    // in between must leave no trace in the final one.
    QTest::newRow("progressive, 8-bit, quick passes") << m_progressive << windowOptions() << palette;
    QTest::newRow("progressive, 8-bit, one pass") << m_progressive << options(true, false) << palette;
    QTest::newRow("arithmetic, 8-bit") << m_arithmetic << windowOptions() << palette;
    QTest::newRow("arithmetic progressive, 8-bit, quick passes")
        << m_arithmeticProgressive << windowOptions() << palette;
    QTest::newRow("baseline cut short, 8-bit") << cut(m_baseline) << windowOptions() << palette;
    QTest::newRow("progressive cut short, 8-bit, quick passes") << cut(m_progressive) << windowOptions() << palette;
    QTest::newRow("99 scans, 8-bit, quick passes") << m_manyScans << windowOptions() << palette;
    QTest::newRow("grey file, 8-bit, quick passes") << m_grey << windowOptions() << palette;
    QTest::newRow("quarter size, 8-bit, quick passes")
        << m_progressive << options(true, true, 4) << (palette + QStringList{QStringLiteral("-scale"), QStringLiteral("1/4")});
    QTest::newRow("baseline, 24-bit") << m_baseline << options(false, false) << colour;
    QTest::newRow("progressive, 24-bit, quick passes") << m_progressive << options(false, true) << colour;
    QTest::newRow("arithmetic, 24-bit") << m_arithmetic << options(false, false) << colour;
    QTest::newRow("grey file, 24-bit") << m_grey << options(false, false) << colour;
    QTest::newRow("grey option, 24-bit")
        << m_baseline << options(false, false, 1, true) << (colour + QStringList{QStringLiteral("-grayscale")});
    QTest::newRow("half size, 24-bit")
        << m_baseline << options(false, false, 2) << (colour + QStringList{QStringLiteral("-scale"), QStringLiteral("1/2")});
}

void TestJpegPicture::matchesDjpeg()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(JpegOptions, options);
    QFETCH(QStringList, djpegArguments);

    JpegPicture picture(jpeg);
    picture.setOptions(options);
    Recorder recorder;
    picture.decode(recorder.fn());

    const QImage &image = picture.image();
    QCOMPARE(image.format(), options.pixelFormat8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (options.pixelFormat8)
        QCOMPARE(image.colorCount(), JpegPicture::PaletteColors);
    // Both sides are turned into RGB32, since djpeg's output and the 8-bit image need not store
    // their pixels alike.
    const QString difference = firstDifference(asRgb(image), asRgb(djpeg(jpeg, djpegArguments)));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(recorder.reports.last().stage, ProgressStage::Ending);
    QCOMPARE(recorder.reports.last().percent, 100);
}

void TestJpegPicture::readsOnlyTheHeader_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<bool>("progressive");

    QTest::newRow("baseline") << m_baseline << false;
    QTest::newRow("progressive") << m_progressive << true;
    QTest::newRow("arithmetic") << m_arithmetic << false;
    QTest::newRow("arithmetic progressive") << m_arithmeticProgressive << true;
    // Loading needs nothing beyond the first scan's header.
    const qsizetype firstScan = segmentsOf(m_progressive, 0xda).first().begin;
    // Adds the marker's two bytes and the length of the scan header, which gives the first byte of
    // coded data. The row cuts the file there, so it has a full header and no picture data at all.
    const qsizetype firstScanData = firstScan + 2 + bigEndian16(m_progressive, firstScan + 2);
    QTest::newRow("progressive, header alone") << m_progressive.left(firstScanData) << true;
}

void TestJpegPicture::readsOnlyTheHeader()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(bool, progressive);

    const JpegPicture picture(jpeg);
    QCOMPARE(picture.width(), m_source.width());
    QCOMPARE(picture.height(), m_source.height());
    QCOMPARE(picture.isProgressive(), progressive);
    QVERIFY(!picture.isDecoded());
    QVERIFY(picture.image().isNull());
}

void TestJpegPicture::emptyInput()
{
    // An empty array is accepted by the constructor and gives a picture of size 0 x 0, unlike the
    // inputs of notAJpegHeader(), which throw there. The error comes with decode().
    JpegPicture picture{QByteArray()};
    QCOMPARE(picture.width(), 0);
    QCOMPARE(picture.height(), 0);
    QVERIFY(!picture.isProgressive());

    picture.setOptions(windowOptions());
    Recorder recorder;
    try {
        picture.decode(recorder.fn());
        QFAIL("decoding an empty file succeeded");
    } catch (const JpegError &e) {
        QCOMPARE(e.code(), int(JERR_INPUT_EMPTY));
        QCOMPARE(e.message(), QStringLiteral("JPEG-Fehler #%1").arg(int(JERR_INPUT_EMPTY)));
    }
    // Even a decoding that fails at once sends its pair of Starting and Ending reports, so a
    // display that is set up at the first is also taken down at the second. An Ending report with
    // 0 percent marks the failure.
    QCOMPARE(recorder.reports.size(), 2);
    QCOMPARE(recorder.reports[0].stage, ProgressStage::Starting);
    QCOMPARE(recorder.reports[0].percent, 0);
    QCOMPARE(recorder.reports[1].stage, ProgressStage::Ending);
    QCOMPARE(recorder.reports[1].percent, 0);
    // A failed attempt counts as decoded, although there is no image. Code that uses the picture
    // must therefore test image() as well as isDecoded().
    QVERIFY(picture.isDecoded());
    QVERIFY(picture.image().isNull());
}

void TestJpegPicture::notAJpegHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");

    QByteArray bmp;
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = m_dir.filePath(QStringLiteral("picture.bmp"));
        QVERIFY(image.save(path, "BMP"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bmp = file.readAll();
    }
    // The code tells how far the header was read. Without the bytes 0xFF 0xD8 at the start it is
    // JERR_NO_SOI; with them, but without any frame behind, it is JERR_NO_IMAGE.
    QTest::newRow("a bitmap") << bmp << int(JERR_NO_SOI);
    QTest::newRow("text") << QByteArray("Hallo Purzelbunt") << int(JERR_NO_SOI);
    QTest::newRow("a single byte") << QByteArray("\xff", 1) << int(JERR_NO_SOI);
    QTest::newRow("start marker only") << QByteArray("\xff\xd8", 2) << int(JERR_NO_IMAGE);
    QTest::newRow("tables without a frame") << QByteArray("\xff\xd8\xff\xd9", 4) << int(JERR_NO_IMAGE);
}

void TestJpegPicture::notAJpegHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    try {
        JpegPicture picture(bytes);
        QFAIL("the header was accepted");
    } catch (const JpegError &e) {
        QCOMPARE(e.code(), code);
    }
}

void TestJpegPicture::damagedData_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<int>("code");
    // Selects how the picture that is left after the error is checked: it must equal an undamaged
    // decoding, or it must at least show the colours of the first scan.
    QTest::addColumn<bool>("allRowsBeforeTheError");

    QTest::newRow("progressive, bad table after the first scan")
        << withBadTableAfterFirstScan(m_progressive) << int(JERR_BAD_HUFF_TABLE) << false;

    // A second frame header after the one scan: every row is decoded before it.
    QByteArray twoFrames = m_baseline;
    const Segment frame = segmentsOf(twoFrames, 0xc0).first();
    // The copy goes in front of the last two bytes, the end marker. The decoder meets it after the
    // scan and refuses it as a duplicate.
    twoFrames.insert(twoFrames.size() - 2, twoFrames.mid(frame.begin, frame.end - frame.begin));
    QTest::newRow("baseline, second frame header") << twoFrames << int(JERR_SOF_DUPLICATE) << true;
}

void TestJpegPicture::damagedData()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(int, code);
    QFETCH(bool, allRowsBeforeTheError);

    // Loading reads the header only, so the damage shows at decoding.
    JpegPicture picture(jpeg);
    picture.setOptions(windowOptions());
    Recorder recorder;
    try {
        picture.decode(recorder.fn());
        QFAIL("damaged data decoded without an error");
    } catch (const JpegError &e) {
        QCOMPARE(e.code(), code);
    }
    QVERIFY(picture.isDecoded());
    QCOMPARE(recorder.reports.first().stage, ProgressStage::Starting);
    QCOMPARE(recorder.reports.last().stage, ProgressStage::Ending);
    QCOMPARE(recorder.reports.last().percent, 0);

    const QImage image = asRgb(picture.image());
    // The error does not take the image away: it keeps its full size and whatever rows were
    // written before.
    QCOMPARE(image.size(), m_source.size());
    if (allRowsBeforeTheError) {
        JpegPicture intact(m_baseline);
        intact.setOptions(windowOptions());
        intact.decode();
        const QString difference = firstDifference(image, asRgb(intact.image()));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    } else {
        // The quick pass of the first scan stays: the picture's colours, not the
        // black of rows never decoded.
        QSet<QRgb> colours;
        // Takes every fourth row of the middle column, 60 samples at a height of 239. More than
        // ten different colours rule out a black or flat picture.
        for (int y = 0; y < image.height(); y += 4)
            colours.insert(image.pixel(image.width() / 2, y));
        QVERIFY2(colours.size() > 10, qPrintable(QString::number(colours.size())));
        // The source's gradient has red and green at 0 in the top left corner and red close to 255
        // at the right edge. The limits are wide because the first scan is a coarse picture.
        QVERIFY(qRed(image.pixel(0, 0)) < 60 && qGreen(image.pixel(0, 0)) < 60);
        QVERIFY(qRed(image.pixel(image.width() - 1, image.height() / 4)) > 160);
    }
}

void TestJpegPicture::pixelBound_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("400 million pixels") << 20000 << 20000 << true;
    QTest::newRow("one row more") << 20000 << 20001 << false;
    // 65500 x 6106 is 399943000 pixels and 65500 x 6107 is 400008500, so the two rows lie on
    // either side of 400 million.
    QTest::newRow("widest, within the bound") << 65500 << 6106 << true;
    QTest::newRow("widest, beyond the bound") << 65500 << 6107 << false;
    // Only 65535 pixels, but one side is longer than the 65500 that libjpeg allows. It shows that
    // the limit on a side holds apart from the one on the area.
    QTest::newRow("beyond libjpeg's dimension limit") << 65535 << 1 << false;
}

void TestJpegPicture::pixelBound()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, accepted);

    // Only the size in the header is changed and decode() is not called, so no memory for 400
    // million pixels is needed.
    const QByteArray jpeg = withSize(m_baseline, width, height);
    try {
        const JpegPicture picture(jpeg);
        QVERIFY2(accepted, "the picture was accepted");
        QCOMPARE(picture.width(), width);
        QCOMPARE(picture.height(), height);
    } catch (const JpegError &e) {
        QVERIFY2(!accepted, "the picture was refused");
        QCOMPARE(e.code(), int(JERR_IMAGE_TOO_BIG));
    }
}

void TestJpegPicture::decodedPixelBound_data()
{
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("decoded");

    // 10000 x 10001: one row more than MaxPixels at full size.
    QTest::newRow("full size") << QSize() << QSize(10000, 10001);
    // At one eighth, 10000 gives 1250 and 10001 gives 1250.1, rounded up to 1251. Both sides still
    // reach 1024, so this smallest scale is taken.
    QTest::newRow("scaled to fit a screen") << QSize(1024, 1024) << QSize(1250, 1251);
}

void TestJpegPicture::decodedPixelBound()
{
    QFETCH(QSize, target);
    QFETCH(QSize, decoded);

    // The constructor accepts this size, as its own bound is higher. MaxPixels applies to the
    // decoded size, so a large file can still be shown scaled down.
    JpegPicture picture(withSize(m_baseline, 10000, 10001));
    JpegOptions scaled = windowOptions();
    scaled.targetSize = target;
    picture.setOptions(scaled);
    QCOMPARE(picture.decodedSize(scaled), decoded);
    // The conversion comes before the multiplication, so the product is formed in 64 bits and
    // cannot overflow for larger sizes.
    const bool withinBound = qint64(decoded.width()) * decoded.height() <= JpegPicture::MaxPixels;
    try {
        picture.decode();
        QVERIFY2(withinBound, "the decoding beyond the bound failed");
        QCOMPARE(picture.image().size(), decoded);
    } catch (const JpegError &e) {
        QVERIFY2(!withinBound, "the decoding within the bound went through");
        QCOMPARE(e.code(), int(JERR_IMAGE_TOO_BIG));
    }
}

void TestJpegPicture::scanLimit_data()
{
    QTest::addColumn<int>("scans");
    QTest::addColumn<bool>("quickPasses");
    QTest::addColumn<bool>("accepted");

    for (const bool quick : {true, false}) {
        const char *mode = quick ? "quick passes" : "one pass";
        // The limit itself is still accepted and one scan more is refused, with and without quick
        // passes.
        QTest::addRow("%d scans, %s", JpegPicture::MaxScans, mode) << JpegPicture::MaxScans << quick << true;
        QTest::addRow("%d scans, %s", JpegPicture::MaxScans + 1, mode) << JpegPicture::MaxScans + 1 << quick << false;
    }
}

void TestJpegPicture::scanLimit()
{
    QFETCH(int, scans);
    QFETCH(bool, quickPasses);
    QFETCH(bool, accepted);

    const QByteArray jpeg = withScans(m_progressive, scans);
    // Makes sure of the fixture: withScans() adds scans but takes none away, so a file with more
    // scans than asked for would spoil the test.
    QCOMPARE(segmentsOf(jpeg, 0xda).size(), scans);
    JpegPicture picture(jpeg);
    picture.setOptions(options(true, quickPasses));
    try {
        picture.decode();
        QVERIFY2(accepted, "all scans were decoded");
    } catch (const JpegError &e) {
        QVERIFY2(!accepted, "decoding was refused");
        QCOMPARE(e.code(), int(JERR_BAD_PROGRESSION));
    }
}

void TestJpegPicture::percentDone_data()
{
    QTest::addColumn<int>("completedPasses");
    QTest::addColumn<int>("totalPasses");
    QTest::addColumn<int>("passCounter");
    QTest::addColumn<int>("passLimit");
    QTest::addColumn<int>("percent");

    QTest::newRow("start") << 0 << 1 << 0 << 100 << 0;
    // 199 of 200 is 99.5 percent and gives 99. As fractions are cut off, 100 is not shown before
    // the work is done.
    QTest::newRow("whole part only") << 0 << 1 << 199 << 200 << 99;
    // One whole pass and 50 / 200 of the next, out of three: 1.25 / 3 = 41.67 percent, cut to 41.
    QTest::newRow("second of three passes") << 1 << 3 << 50 << 200 << 41;
    QTest::newRow("within the first of two passes") << 0 << 2 << 1 << 3 << 16;
    QTest::newRow("all passes done") << 2 << 3 << 100 << 100 << 100;
    // The counter may run past its limit when the limit was an estimate, so the result is held at
    // 100.
    QTest::newRow("estimate overshot") << 0 << 1 << 150 << 100 << 100;
    // A pass with a limit of 0 adds nothing and must not lead to a division by zero: one of two
    // passes gives 50. The next row asks the same of a total of 0.
    QTest::newRow("empty pass") << 1 << 2 << 0 << 0 << 50;
    QTest::newRow("no passes") << 0 << 0 << 0 << 0 << 0;
}

void TestJpegPicture::percentDone()
{
    QFETCH(int, completedPasses);
    QFETCH(int, totalPasses);
    QFETCH(int, passCounter);
    QFETCH(int, passLimit);
    QFETCH(int, percent);

    JpegProgress::State state;
    state.completedPasses = completedPasses;
    state.totalPasses = totalPasses;
    state.passCounter = passCounter;
    state.passLimit = passLimit;
    QCOMPARE(JpegProgress::percentDone(state), percent);
}

void TestJpegPicture::throttle_data()
{
    QTest::addColumn<QList<Call>>("calls");
    QTest::addColumn<QList<Expected>>("expected");

    QTest::newRow("the first call only notes the time")
        << QList<Call>{{100000, 50}} << QList<Expected>{};
    // 499 ms is one too few, and the interval of 500 ms counts from the first call. The band
    // starts at row 0, as the dropped call reported nothing.
    QTest::newRow("a report 500 ms after the noted time, none before")
        << QList<Call>{{0, 10}, {499, 40}, {500, 50}} << QList<Expected>{{50, 0, 50}};
    // If the call at 300 ms had noted its time, the one at 500 would come just 200 ms later and be
    // dropped as well.
    QTest::newRow("a dropped call does not note the time")
        << QList<Call>{{0, 0}, {300, 10}, {500, 20}} << QList<Expected>{{20, 0, 20}};
    // The call at 500 ms passes the throttle with 0 percent as before, so it sets the time but
    // sends nothing. The call at 900 is then 400 ms later and dropped, and the one at 1000 is
    // reported.
    QTest::newRow("an unchanged percentage notes the time but is not reported")
        << QList<Call>{{0, 0}, {500, 0}, {900, 50}, {1000, 60}} << QList<Expected>{{60, 0, 60}};
    QTest::newRow("bands follow on from the row reported last")
        << QList<Call>{{0, 0}, {500, 3}, {1000, 3}, {1500, 7}, {2000, 30}}
        << QList<Expected>{{3, 0, 3}, {7, 3, 7}, {30, 7, 30}};
    // The first report is 80 percent of one of two passes, so 40. In the second pass row 10 gives
    // (1 + 0.1) / 2 = 55 percent. As row 10 lies above row 80, where the last band ended, the band
    // runs from 80 to the end of the picture.
    QTest::newRow("a pass started again from the top ends its band at the last row")
        << QList<Call>{{0, 0}, {500, 80, 0, 2}, {1000, 10, 1, 2}}
        << QList<Expected>{{40, 0, 80}, {55, 80, 100}};
}

void TestJpegPicture::throttle()
{
    QFETCH(QList<Call>, calls);
    QFETCH(QList<Expected>, expected);

    qint64 now = 0;
    Recorder recorder;
    // The clock reads the variable now by reference, so each call sets its own time before
    // update() asks for it.
    JpegProgress progress(recorder.fn(), [&now] { return now; });
    for (const Call &call : calls) {
        now = call.time;
        JpegProgress::State state;
        state.completedPasses = call.completed;
        state.totalPasses = call.total;
        state.passCounter = call.rows;
        state.passLimit = 100;
        state.outputScanline = call.rows;
        state.outputWidth = 10;
        state.outputHeight = 100;
        progress.update(state);
    }

    QCOMPARE(recorder.reports.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const Report &report = recorder.reports[i];
        QCOMPARE(report.stage, ProgressStage::Running);
        QCOMPARE(report.percent, expected[i].percent);
        QCOMPARE(report.band, QRect(0, expected[i].top, 10, expected[i].bottom - expected[i].top));
        // A redraw is asked for from four new rows on: the band 0 to 3 of the fifth data row has
        // three rows and does not ask, the band 3 to 7 has four and does.
        QCOMPARE(report.redraw, expected[i].bottom - expected[i].top >= 4);
    }
}

void TestJpegPicture::progressOfARealDecoding()
{
    // A one-pass decoding with every monitor call let through the throttle: each
    // percentage is the share of rows read, and the bands tile the picture.
    JpegPicture picture(m_baseline);
    picture.setOptions(options(false, false));
    Recorder recorder;
    bool decodedSeenInCallback = false;
    picture.decode(
        [&](ProgressStage stage, int percent, bool redraw, const QRect &band) {
            // Keeps a true value once seen. isDecoded() must stay false through all reports, the
            // Ending one included, and turn true when decode() has returned.
            decodedSeenInCallback = decodedSeenInCallback || picture.isDecoded();
            recorder.reports.append({stage, percent, redraw, band});
        },
        steppingClock(JpegProgress::ThrottleMs));

    QVERIFY(!decodedSeenInCallback);
    QVERIFY(picture.isDecoded());
    QCOMPARE(recorder.reports.first().stage, ProgressStage::Starting);
    QCOMPARE(recorder.reports.first().percent, 0);
    QCOMPARE(recorder.reports.last().stage, ProgressStage::Ending);
    QCOMPARE(recorder.reports.last().percent, 100);

    const QList<Report> running = recorder.running();
    QVERIFY(running.size() > 50);
    int nextRow = 0;
    int lastPercent = 0;
    for (const Report &report : running) {
        QCOMPARE(report.band.top(), nextRow);
        QCOMPARE(report.band.width(), m_source.width());
        const int rowsRead = report.band.top() + report.band.height();
        // The bands follow one another without a gap, so the end of a band is the number of rows
        // read so far. The percentage must match it exactly: 120 of 239 rows give 50.
        QCOMPARE(report.percent, 100 * rowsRead / m_source.height());
        // Strictly greater, since a call with an unchanged percentage is not reported.
        QVERIFY(report.percent > lastPercent);
        QCOMPARE(report.redraw, report.band.height() >= JpegProgress::RedrawRows);
        nextRow = rowsRead;
        lastPercent = report.percent;
    }

    // A decoding faster than the throttle sends no running report.
    JpegPicture quick(m_baseline);
    // This clock stands still, so the throttle lets nothing through and the Starting and Ending
    // reports are all that is left.
    Recorder quiet;
    quick.decode(quiet.fn(), steppingClock(0));
    QCOMPARE(quiet.reports.size(), 2);
}

void TestJpegPicture::quickPasses_data()
{
    QTest::addColumn<bool>("progressiveDisplay");
    QTest::newRow("progressive display") << true;
    QTest::newRow("one pass") << false;
}

void TestJpegPicture::quickPasses()
{
    QFETCH(bool, progressiveDisplay);

    JpegPicture picture(m_progressive);
    picture.setOptions(options(true, progressiveDisplay));
    // The quick passes quantise to the 6 x 6 x 6 colours of libjpeg's one-pass map.
    const int quickColours = 216;
    QImage quickPicture;
    int quickReports = 0;
    picture.decode(
        [&](ProgressStage stage, int, bool redraw, const QRect &band) {
            const QImage &image = picture.image();
            // The size of the colour table tells the passes apart: 216 entries in a quick pass,
            // JpegPicture::PaletteColors in the final one.
            if (stage != ProgressStage::Running || image.colorCount() != quickColours)
                return;
            ++quickReports;
            // At the first report after a quick pass has written its last row.
            if (quickPicture.isNull() && redraw && band.y() + band.height() == image.height())
                quickPicture = image.copy();
        },
        steppingClock(JpegProgress::ThrottleMs));

    // Taken after decode() has returned, so it holds the final pass, while quickPicture is a copy
    // made during the decoding.
    const QImage final = asRgb(picture.image());
    QCOMPARE(picture.image().colorCount(), JpegPicture::PaletteColors);
    if (!progressiveDisplay) {
        QCOMPARE(quickReports, 0);
        return;
    }
    QVERIFY(quickReports > 5);
    QVERIFY(!quickPicture.isNull());
    const QImage quick = asRgb(quickPicture);
    QCOMPARE(quick.size(), final.size());
    // A whole rendering of the picture, coarser than the final one: alike in the
    // mean colour of every 16 x 16 cell, unlike in most pixels.
    int cells = 0;
    int totalDistance = 0;
    // Only whole cells are compared. Of 317 x 239 pixels that makes 19 x 14 = 266 cells, and the
    // narrow strips at the right and lower edge are left out.
    for (int top = 0; top + 16 <= final.height(); top += 16) {
        for (int left = 0; left + 16 <= final.width(); left += 16) {
            const QColor a = meanColour(quick, QRect(left, top, 16, 16));
            const QColor b = meanColour(final, QRect(left, top, 16, 16));
            // The differences of the three channels are added up. A single cell may reach 79, but
            // the average over all cells has to stay below 40, so a general shift in colour is
            // found even if no cell stands out.
            const int distance = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                                 + std::abs(a.blue() - b.blue());
            QVERIFY2(distance < 80, qPrintable(QStringLiteral("cell %1,%2: %3").arg(left).arg(top).arg(distance)));
            totalDistance += distance;
            ++cells;
        }
    }
    QVERIFY2(totalDistance < 40 * cells, qPrintable(QString::number(totalDistance / cells)));
    int differing = 0;
    for (int y = 0; y < final.height(); ++y) {
        for (int x = 0; x < final.width(); ++x)
            differing += quick.pixel(x, y) != final.pixel(x, y);
    }
    // Without this check a copy of the final picture would pass as a quick one, since its mean
    // colours agree perfectly.
    QVERIFY(differing > final.width() * final.height() / 2);
}

void TestJpegPicture::quickPassesDitherInAFixedPattern()
{
    // Ordered dither repeats a 16 x 16 pattern over a flat colour that the quick
    // passes' colour map does not hold; error diffusion would not.
    QImage flat(64, 48, QImage::Format_RGB32);
    // Six levels for each channel lie 51 apart: 0, 51, 102, 153, 204, 255. None of the three
    // values is among them, so the dither has to mix neighbouring levels.
    flat.fill(qRgb(100, 150, 200));
    JpegPicture picture(cjpeg(flat, {QStringLiteral("-progressive")}));
    picture.setOptions(windowOptions());
    QList<QImage> quickPasses;
    picture.decode(
        [&](ProgressStage stage, int, bool, const QRect &band) {
            const QImage &image = picture.image();
            if (stage == ProgressStage::Running && image.colorCount() == 216
                && band.y() + band.height() == image.height())
                quickPasses.append(image.copy());
        },
        steppingClock(JpegProgress::ThrottleMs));

    QVERIFY(!quickPasses.isEmpty());
    for (const QImage &quick : quickPasses) {
        QSet<int> indices;
        for (int y = 0; y < quick.height(); ++y) {
            for (int x = 0; x < quick.width(); ++x) {
                indices.insert(quick.pixelIndex(x, y));
                // Compares each pixel with the one at the same place in the top left tile of 16 x
                // 16, for example (35, 20) with (3, 4). Error diffusion carries its errors across
                // the tiles and would break the repetition.
                QCOMPARE(quick.pixelIndex(x, y), quick.pixelIndex(x % 16, y % 16));
            }
        }
        // A picture of one single index would pass the comparison above without any dither.
        QVERIFY(indices.size() > 1);
    }
}

void TestJpegPicture::quickPassBudget_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<JpegOptions>("options");
    QTest::addColumn<qint64>("clockStep");
    QTest::addColumn<int>("quickPasses");

    // With the clock moving on by the gap at every reading, only the budget limits
    // the quick passes: as many passes over the picture as the final pass makes.
    const qint64 slow = JpegPicture::QuickPassGapMs;
    // The budget is tested in earnest only if the file really has many more scans than passes are
    // allowed, so the fixture is checked first.
    QCOMPARE(segmentsOf(m_manyEmptyScans, 0xda).size(), 99);
    // The final pass to 8 bits goes over a colour picture twice, once to choose the palette and
    // once to apply it, so two quick passes are allowed. In 24 bits, and for a grey file, it takes
    // one pass and so does the budget.
    QTest::newRow("99 almost empty scans, 10000 x 10000, 8-bit") << m_manyEmptyScans << windowOptions() << slow << 2;
    QTest::newRow("99 scans, 8-bit") << m_manyScans << windowOptions() << slow << 2;
    QTest::newRow("ordinary progressive, 8-bit") << m_progressive << windowOptions() << slow << 2;
    QTest::newRow("99 scans, 24-bit") << m_manyScans << options(false, true) << slow << 1;
    QTest::newRow("grey, 8-bit") << m_grey << windowOptions() << slow << 1;
    // Without the gap, only the first quick pass.
    QTest::newRow("99 scans, 8-bit, no time passing") << m_manyScans << windowOptions() << qint64(0) << 1;
    QTest::newRow("99 scans, one pass") << m_manyScans << options(true, false) << slow << 0;
    // A baseline file is decoded in one pass even with progressive display asked for, so there is
    // nothing to show early.
    QTest::newRow("baseline") << m_baseline << windowOptions() << slow << 0;
}

void TestJpegPicture::quickPassBudget()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(JpegOptions, options);
    QFETCH(qint64, clockStep);
    QFETCH(int, quickPasses);

    JpegPicture picture(jpeg);
    picture.setOptions(options);
    // Runs with an empty progress function, which decode() accepts. The return value true says
    // that the decoding was not stopped.
    QVERIFY(picture.decode({}, steppingClock(clockStep)));
    QCOMPARE(picture.quickPasses(), quickPasses);
    QCOMPARE(picture.image().size(), QSize(picture.width(), picture.height()));
}

void TestJpegPicture::quickPassesWithoutBlockSmoothing()
{
    // Decoding stops after the first scan, which holds the DC coefficients only:
    // its quick pass shows each 8 x 8 block in one flat grey. Block smoothing would
    // shade the blocks into one another.
    JpegPicture picture(withBadTableAfterFirstScan(m_grey));
    picture.setOptions(options(false, true));
    // The exception is expected. The damage serves to stop the decoder, so that the picture of the
    // first quick pass stays in image() and can be looked at.
    QVERIFY_THROWS_EXCEPTION(JpegError, picture.decode());
    const QImage &image = picture.image();
    int shaded = 0;
    for (int top = 0; top + 8 <= image.height(); top += 8) {
        for (int left = 0; left + 8 <= image.width(); left += 8) {
            const QRgb first = image.pixel(left, top);
            bool flat = true;
            for (int y = top; y < top + 8; ++y) {
                for (int x = left; x < left + 8; ++x)
                    flat = flat && image.pixel(x, y) == first;
            }
            // Adds 1 for a block with more than one grey value. Partial blocks at the edges are
            // not looked at.
            shaded += !flat;
        }
    }
    QCOMPARE(shaded, 0);
    // Not one flat picture either.
    QVERIFY(image.pixel(0, 0) != image.pixel(image.width() - 1, image.height() - 1));
    QCOMPARE(picture.quickPasses(), 1);
}

void TestJpegPicture::yieldFunction()
{
    // Called at the first step and every YieldMs after; false stops the decoding
    // and leaves the picture undecoded, to be decoded in full later.
    JpegPicture picture(m_progressive);
    picture.setOptions(windowOptions());
    Recorder recorder;
    int yields = 0;
    // The yield function returns true at its first two calls and false at the third, so decode()
    // stops there and returns false. The clock moves on by YieldMs at each reading, which makes
    // yields due again and again.
    QVERIFY(!picture.decode(recorder.fn(), steppingClock(JpegPicture::YieldMs), [&] { return ++yields < 3; }));
    QCOMPARE(yields, 3);
    QVERIFY(!picture.isDecoded());
    // Unlike a failure through damaged data, a stopped decoding leaves no image behind. The Ending
    // report with 0 percent is sent all the same.
    QVERIFY(picture.image().isNull());
    QCOMPARE(recorder.reports.first().stage, ProgressStage::Starting);
    QCOMPARE(recorder.reports.last().stage, ProgressStage::Ending);
    QCOMPARE(recorder.reports.last().percent, 0);
    // The file's bytes are still there, so the decoding can start anew from the beginning.
    QVERIFY(picture.decode());
    QVERIFY(picture.isDecoded());
    QCOMPARE(picture.image().colorCount(), JpegPicture::PaletteColors);

    // With no time passing, only the first step yields.
    for (const QByteArray &jpeg : {m_baseline, m_manyScans}) {
        JpegPicture quick(jpeg);
        quick.setOptions(windowOptions());
        yields = 0;
        // The function returns true in any case, since yields is at least 1 after the increment.
        // It serves to count the calls.
        QVERIFY(quick.decode({}, steppingClock(0), [&] { return ++yields > 0; }));
        QCOMPARE(yields, 1);
    }

    // An exception from the yield function is held until the decoding has ended.
    JpegPicture thrower(m_progressive);
    thrower.setOptions(windowOptions());
    Recorder thrown;
    QVERIFY_THROWS_EXCEPTION(InvalidOperationError,
                             thrower.decode(thrown.fn(), {}, []() -> bool {
                                 throw InvalidOperationError(QStringLiteral("yield"));
                             }));
    // The exception does not stop the decoding, as a return value of false would. The picture is
    // complete and the last report says 100 percent before decode() throws it on.
    QVERIFY(thrower.isDecoded());
    QCOMPARE(thrown.reports.last().percent, 100);
}

void TestJpegPicture::optionsDiscardTheImage()
{
    JpegPicture picture(m_baseline);
    picture.setOptions(windowOptions());
    picture.decode();
    QVERIFY(picture.isDecoded());

    // Options equal to the present ones keep the decoded image, so setting them again costs no new
    // decoding.
    picture.setOptions(windowOptions());
    QVERIFY(picture.isDecoded());
    QCOMPARE(picture.image().size(), m_source.size());

    JpegOptions half = windowOptions();
    half.scale = 2;
    picture.setOptions(half);
    QVERIFY(!picture.isDecoded());
    QVERIFY(picture.image().isNull());
    picture.decode();
    // Half of 317 x 239 is rounded up to 159 x 120. The new image is made by the second decode(),
    // not by setOptions().
    QCOMPARE(picture.image().size(), QSize(159, 120));

    JpegOptions third = windowOptions();
    third.scale = 3;
    // A scale of 3, and likewise 0, is refused with an exception. The checks at the end show that
    // a refused call changes nothing: the options before it and the image made with them both
    // stay.
    QVERIFY_THROWS_EXCEPTION(InvalidOperationError, picture.setOptions(third));
    third.scale = 0;
    QVERIFY_THROWS_EXCEPTION(InvalidOperationError, picture.setOptions(third));
    QCOMPARE(picture.options(), half);
    QVERIFY(picture.isDecoded());
}

void TestJpegPicture::callbackMisuse()
{
    // Changing options or decoding again from inside the callback would free the
    // rows being written: both are refused.
    JpegPicture picture(m_progressive);
    picture.setOptions(windowOptions());
    int refusals = 0;
    picture.decode(
        [&](ProgressStage stage, int, bool, const QRect &) {
            if (stage != ProgressStage::Running)
                return;
            try {
                // The options differ from those in use. Equal ones might be let through as no
                // change and would not test the refusal.
                picture.setOptions(options(false, false));
            } catch (const InvalidOperationError &) {
                ++refusals;
            }
            try {
                picture.decode();
            } catch (const InvalidOperationError &) {
                ++refusals;
            }
        },
        steppingClock(JpegProgress::ThrottleMs));
    QVERIFY(refusals > 0);
    // Each Running report makes two forbidden calls. An odd number would mean that one of the two
    // went through at least once.
    QVERIFY(refusals % 2 == 0);
    QCOMPARE(picture.options(), windowOptions());
    QCOMPARE(picture.image().colorCount(), JpegPicture::PaletteColors);

    // An exception escaping the callback is held until the decoding has ended.
    JpegPicture thrower(m_progressive);
    thrower.setOptions(windowOptions());
    Recorder recorder;
    int running = 0;
    try {
        thrower.decode(
            [&](ProgressStage stage, int percent, bool redraw, const QRect &band) {
                recorder.reports.append({stage, percent, redraw, band});
                // Throws at the second Running report, so the first shows that the callback works
                // and the decoder still has work left.
                if (stage == ProgressStage::Running && ++running == 2)
                    throw InvalidOperationError(QStringLiteral("callback"));
            },
            steppingClock(JpegProgress::ThrottleMs));
        QFAIL("the callback's exception was lost");
    } catch (const InvalidOperationError &e) {
        QCOMPARE(e.message(), QStringLiteral("callback"));
    }
    // After the exception the callback gets no more Running reports, though the decoding goes on
    // to the end. The Ending report still reaches it, so a progress display can be closed.
    QCOMPARE(running, 2);
    QCOMPARE(recorder.reports.last().stage, ProgressStage::Ending);
    QCOMPARE(recorder.reports.last().percent, 100);
    QCOMPARE(thrower.image().colorCount(), JpegPicture::PaletteColors);
}

void TestJpegPicture::damagedInputSweep_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<JpegOptions>("options");
    QTest::addColumn<QByteArray>("masks");
    QTest::addColumn<int>("rounds");

    // 8-bit decoding spends a few milliseconds on the colour quantiser's tables
    // whatever the picture's size, so its row inverts bytes in one way only.
    const QImage small = colourful(29, 21);
    // The masks invert the whole byte, its lowest bit and its highest bit. A length byte, for
    // instance, thus becomes slightly wrong as well as far too large or small.
    const QByteArray allMasks("\xff\x01\x80", 3);
    QTest::newRow("progressive, 8-bit, quick passes")
        << cjpeg(small, {QStringLiteral("-progressive")}) << windowOptions() << QByteArray("\xff", 1) << 100;
    QTest::newRow("baseline, 24-bit") << cjpeg(small, {}) << options(false, false) << allMasks << 300;
    QTest::newRow("arithmetic progressive, 24-bit, quick passes")
        << cjpeg(small, {QStringLiteral("-arithmetic"), QStringLiteral("-progressive")}) << options(false, true)
        << allMasks << 300;
    // cjpeg sets a restart marker after each row of blocks here, so the sweep also hits the
    // decoder's way of finding its place again after damage.
    QTest::newRow("restart markers, grey, 24-bit")
        << cjpeg(small, {QStringLiteral("-restart"), QStringLiteral("1"), QStringLiteral("-grayscale")})
        << options(false, false) << allMasks << 300;
}

void TestJpegPicture::damagedInputSweep()
{
    // Every prefix, every byte altered and random damage of several bytes: each
    // ends in a picture of the header's size or in JpegError.
    QFETCH(QByteArray, jpeg);
    QFETCH(JpegOptions, options);
    QFETCH(QByteArray, masks);
    QFETCH(int, rounds);

    // The end is included, so the sweep starts with no bytes at all and finishes with the whole,
    // undamaged file.
    for (qsizetype length = 0; length <= jpeg.size(); ++length) {
        const QString problem = outcomeOf(jpeg.left(length), options);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("prefix of %1 bytes: %2").arg(length).arg(problem)));
    }
    for (qsizetype at = 0; at < jpeg.size(); ++at) {
        for (const char mask : masks) {
            QByteArray damaged = jpeg;
            damaged[at] = char(damaged[at] ^ mask);
            const QString problem = outcomeOf(damaged, options);
            QVERIFY2(problem.isEmpty(),
                     qPrintable(QStringLiteral("byte %1 ^ %2: %3").arg(at).arg(uchar(mask)).arg(problem)));
        }
    }
    // With a fixed seed the number of the round in the message is enough to find the same damage
    // again.
    QRandomGenerator random(20240601);
    for (int round = 0; round < rounds; ++round) {
        QByteArray damaged = jpeg;
        // A position may be drawn twice, or a byte replaced by its own value, so a round alters up
        // to six bytes.
        for (int i = 0; i < 6; ++i)
            damaged[random.bounded(damaged.size())] = char(random.bounded(256));
        const QString problem = outcomeOf(damaged, options);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(problem)));
    }
}

void TestJpegPicture::exifOrientations_data()
{
    QTest::addColumn<QByteArray>("app1");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QSize>("size");
    // The upright picture's top-left, top-right, bottom-left and bottom-right colours.
    QTest::addColumn<QList<QRgb>>("corners");

    const QRgb r = qRgb(255, 0, 0);
    const QRgb g = qRgb(0, 255, 0);
    const QRgb b = qRgb(0, 0, 255);
    const QRgb w = qRgb(255, 255, 255);
    const QSize wide(32, 16);
    const QSize tall(16, 32);
    // Each entry holds the EXIF value, the size after turning and the four corner colours expected
    // then. The values 5 to 8 swap the sides, so 32 x 16 becomes 16 x 32.
    const QList<std::tuple<int, QSize, QList<QRgb>>> orientations = {
        {1, wide, {r, g, b, w}}, // upright
        {2, wide, {g, r, w, b}}, // mirrored left to right
        {3, wide, {w, b, g, r}}, // half a turn
        {4, wide, {b, w, r, g}}, // mirrored top to bottom
        {5, tall, {r, b, g, w}}, // mirrored along the main diagonal
        {6, tall, {b, r, w, g}}, // a quarter turn clockwise
        {7, tall, {w, g, b, r}}, // mirrored along the other diagonal
        {8, tall, {g, w, r, b}}, // a quarter turn anticlockwise
    };
    for (const bool window : {false, true}) {
        const char *mode = window ? "8-bit, progressive display" : "24-bit";
        for (const auto &[value, size, corners] : orientations)
            QTest::addRow("%d, %s", value, mode) << JpegWriter::exifOrientation(value, false) << window << size << corners;
        QTest::addRow("6 in big-endian TIFF, %s", mode) << JpegWriter::exifOrientation(6, true) << window << tall
                                                        << QList<QRgb>{b, r, w, g};
        QTest::addRow("no EXIF, %s", mode) << QByteArray() << window << wide << QList<QRgb>{r, g, b, w};
        // Values run from 1 to 8. With 9, as with a directory that ends too early, the picture is
        // shown as it is stored and no error is raised.
        QTest::addRow("value 9, %s", mode) << JpegWriter::exifOrientation(9, false) << window << wide << QList<QRgb>{r, g, b, w};
        QTest::addRow("directory cut short, %s", mode) << JpegWriter::exifOrientation(6, false).left(24) << window << wide
                                                       << QList<QRgb>{r, g, b, w};
    }
}

void TestJpegPicture::exifOrientations()
{
    QFETCH(QByteArray, app1);
    QFETCH(bool, window);
    QFETCH(QSize, size);
    QFETCH(QList<QRgb>, corners);
    Encoding encoding = quadrants();
    encoding.app1 = app1;
    // The 8-bit rows use a progressive file, so the turning is tested together with the quick
    // passes and not just on the final one.
    encoding.progressive = window;

    JpegPicture picture(libjpegFile(encoding));
    // The size is that of the upright picture as soon as the header is read, before any decoding.
    QCOMPARE(QSize(picture.width(), picture.height()), size);
    picture.setOptions(window ? windowOptions() : options(false, false));
    QList<QRect> bands;
    picture.decode([&](ProgressStage stage, int, bool, const QRect &band) {
        if (stage == ProgressStage::Running)
            bands << band;
    }, steppingClock(JpegProgress::ThrottleMs + 1));

    const QImage image = asRgb(picture.image());
    QCOMPARE(image.size(), size);
    // The samples lie two pixels from each edge, well inside the corner blocks. The tolerance of
    // 40 further down leaves room for the 8-bit palette.
    const int right = size.width() - 3;
    const int bottom = size.height() - 3;
    const QList<QPoint> at = {{2, 2}, {right, 2}, {2, bottom}, {right, bottom}};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(near(image.pixel(at[i]), corners[i], 40),
                 qPrintable(QStringLiteral("corner %1: %2").arg(i).arg(colourText(image.pixel(at[i])))));
    // The decoder reads rows of the stored picture, but the callback redraws the upright one. A
    // band that was not turned along would reach outside a picture of 16 x 32.
    for (const QRect &band : bands)
        QVERIFY2(image.rect().contains(band), "bands lie in the upright picture");
    // A band of every row covers the whole upright picture.
    QCOMPARE(picture.orientation().map(QRect(0, 0, 32, 16), QSize(32, 16)), image.rect());
}

void TestJpegPicture::cmykColours_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("adobe");
    QTest::addColumn<bool>("window");

    for (const bool window : {false, true}) {
        const char *mode = window ? "8 bits asked" : "24-bit";
        QTest::addRow("Adobe CMYK, %s", mode) << int(JCS_CMYK) << true << window;
        QTest::addRow("Adobe YCCK, %s", mode) << int(JCS_YCCK) << true << window;
        QTest::addRow("CMYK without Adobe's marker, %s", mode) << int(JCS_CMYK) << false << window;
    }
}

void TestJpegPicture::cmykColours()
{
    QFETCH(int, stored);
    QFETCH(bool, adobe);
    QFETCH(bool, window);

    // Eight stripes of inks (0 none, 255 full): none, cyan, magenta, yellow, black,
    // magenta and yellow, cyan and a half black, all of them.
    const QList<std::array<int, 4>> inks = {{0, 0, 0, 0},     {255, 0, 0, 0},   {0, 255, 0, 0},
                                            {0, 0, 255, 0},   {0, 0, 0, 255},   {0, 255, 255, 0},
                                            {255, 0, 0, 128}, {255, 255, 255, 255}};
    // Each channel is what its ink leaves, darkened by black. For full cyan with black at 128, red
    // is 0, and green and blue are 255 - 128 = 127.
    const QList<QRgb> expected = {qRgb(255, 255, 255), qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(255, 255, 0),
                                  qRgb(0, 0, 0),       qRgb(255, 0, 0),   qRgb(0, 127, 127), qRgb(0, 0, 0)};
    Encoding e;
    e.width = 16 * int(inks.size());
    e.height = 16;
    e.input = JCS_CMYK;
    e.stored = J_COLOR_SPACE(stored);
    e.adobeMarker = adobe;
    e.progressive = window;
    // Sixteen columns share one entry of inks, so each stripe is two blocks wide and its colour is
    // not mixed with that of its neighbour.
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x)
            for (const int ink : inks[x / 16])
                // Adobe's files hold the inks inverted.
                e.samples.push_back(JSAMPLE(adobe ? 255 - ink : ink));

    JpegPicture picture(libjpegFile(e));
    picture.setOptions(window ? windowOptions() : options(false, false));
    picture.decode();

    const QImage image = asRgb(picture.image());
    QCOMPARE(image.size(), QSize(e.width, e.height));
    for (int i = 0; i < inks.size(); ++i) {
        // Takes the middle of each stripe: x = 8, 24, 40 and so on.
        const QRgb colour = image.pixel(16 * i + 8, 8);
        QVERIFY2(near(colour, expected[i], 6), qPrintable(QStringLiteral("stripe %1: %2 for %3")
                                                              .arg(i).arg(colourText(colour), colourText(expected[i]))));
    }
}

void TestJpegPicture::scaledToATarget_data()
{
    QTest::addColumn<QSize>("target");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("decoded");

    // m_source is 317 x 239; libjpeg's M/8 sizes round up.
    QTest::newRow("no target") << QSize() << 1 << QSize(317, 239);
    QTest::newRow("larger than the picture") << QSize(400, 300) << 1 << QSize(317, 239);
    QTest::newRow("the picture's size") << QSize(317, 239) << 1 << QSize(317, 239);
    // The scales are eighths, and the smallest one is taken at which both sides still reach the
    // target. 7/8 would give 278 pixels for the 316 asked, so the full size stays.
    QTest::newRow("just below: 8/8 still") << QSize(316, 238) << 1 << QSize(317, 239);
    QTest::newRow("7/8 exactly") << QSize(278, 210) << 1 << QSize(278, 210);
    // 7/8 gives 278 x 210. The width would do, but the height is one pixel short of 211.
    QTest::newRow("height decides") << QSize(100, 211) << 1 << QSize(317, 239);
    // 3/8 gives 119 x 90 and is too small. 4/8 gives 158.5 x 119.5, rounded up to 159 x 120.
    QTest::newRow("half") << QSize(150, 110) << 1 << QSize(159, 120);
    QTest::newRow("an eighth") << QSize(30, 20) << 1 << QSize(40, 30);
    // One eighth is the smallest scale, so a tiny target still gives 40 x 30, and the caller has
    // to shrink the rest of the way.
    QTest::newRow("below an eighth") << QSize(2, 2) << 1 << QSize(40, 30);
    // With both a scale and a target set, the smaller result counts: 1/4 gives 80 x 60, while the
    // target alone would give 159 x 120.
    QTest::newRow("1/4 asked is smaller than the target's") << QSize(150, 110) << 4 << QSize(80, 60);
    QTest::newRow("the target's is smaller than 1/2 asked") << QSize(30, 20) << 2 << QSize(40, 30);
}

void TestJpegPicture::scaledToATarget()
{
    QFETCH(QSize, target);
    QFETCH(int, scale);
    QFETCH(QSize, decoded);

    for (const QByteArray &file : {m_baseline, m_progressive}) {
        JpegPicture picture(file);
        JpegOptions scaled = windowOptions();
        scaled.scale = scale;
        scaled.targetSize = target;
        // decodedSize() answers for options that are not set yet, so a caller can learn the size
        // before it decides to decode.
        QCOMPARE(picture.decodedSize(scaled), decoded);
        picture.setOptions(scaled);
        picture.decode();
        QCOMPARE(picture.image().size(), decoded);
        QCOMPARE(picture.image().format(), QImage::Format_Indexed8);
        // Decoded, not cropped: the colours of the whole picture, scaled.
        const QImage expected = m_source.scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QColor a = meanColour(asRgb(picture.image()), QRect(QPoint(), decoded));
        const QColor b = meanColour(expected, QRect(QPoint(), decoded));
        // The mean over the whole picture would shift if a part had been cut off, as the source
        // changes in colour from side to side. Small differences from dithering and scaling stay
        // below 6 for each channel.
        QVERIFY2(qAbs(a.red() - b.red()) < 6 && qAbs(a.green() - b.green()) < 6 && qAbs(a.blue() - b.blue()) < 6,
                 qPrintable(a.name() + QLatin1Char(' ') + b.name()));
    }
}

// Needs an application object without a display, as painting on a QImage does not use the screen.
QTEST_GUILESS_MAIN(TestJpegPicture)
#include "tst_jpegpicture.moc"
