// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the seed inputs of the fuzz targets: small valid files of each kind a
// loader reads, so that fuzzing starts from every format variant.
//   makeseeds <folder>   writes <folder>/<fuzz target>/<name>

#include "bmpbuilder.h"
#include "jpegwriter.h"

#include "core/storedshape.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include <jpeglib.h>

namespace {

// Set once by main() before a writer runs; save() and writeSound() build their paths from it.
// While it is empty, a path would begin with "/" and point at the file system's root.
QString outputFolder;

// Creates the target's folder when needed and replaces a file of the same name, so a second run
// overwrites the seeds. A failure ends the program with exit code 1, so callers have no result to
// check.
void save(const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString folder = outputFolder + QLatin1Char('/') + target;
    QFile file(folder + QLatin1Char('/') + name);
    // The order matters: open() creates no folders, so mkpath() comes first (it also succeeds when
    // the folder exists). Comparing the count written catches a short write as well as an error.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "makeseeds: cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// --- Bitmaps: every header, depth and compression the decoder accepts.

QByteArray bitmap(quint32 headerSize, qint32 width, qint32 height, quint16 bitCount, quint32 compression,
                  QList<QRgb> colors, QByteArray pixels)
{
    // Fields not set here keep the builder's defaults. A bitmap that needs others, such as colour
    // masks, is built with a BmpBuilder of its own in writeBitmaps().
    BmpBuilder bmp;
    bmp.headerSize = headerSize;
    bmp.width = width;
    bmp.height = height;
    bmp.bitCount = bitCount;
    bmp.compression = compression;
    // A short colour table is announced by its count, except in a core header.
    if (headerSize != 12 && bitCount <= 8 && colors.size() < (1 << bitCount))
        bmp.colorsUsed = quint32(colors.size());
    // Moved only now, because the condition above reads the size. The three colours of rle8.bmp at
    // 8 bits are fewer than 256, so colorsUsed becomes 3; two colours at 1 bit fill the table, and
    // the count stays as the builder has it.
    bmp.colors = std::move(colors);
    bmp.pixels = std::move(pixels);
    return bmp.build();
}

// Joins uncompressed rows in the order they are stored: the bottom row first, unless the height is
// negative. Run-length data does not go through here, as it is a stream of codes and not a
// sequence of padded rows.
QByteArray rows(const QList<QByteArray> &stored)
{
    QByteArray all;
    for (const QByteArray &row : stored)
        all += BmpBuilder::row(row);
    return all;
}

void writeBitmaps()
{
    const QString t = QStringLiteral("fuzz_bitmap");
    const QList<QRgb> blackWhite{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    const QList<QRgb> sixteen{qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0),
                              qRgb(0, 0, 128), qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                              qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0),
                              qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

    // Pixels are stored blue first, so 00 00 ff is red. The lengths are given explicitly here and
    // below because the data holds zero bytes, at which a plain C string would end.
    save(t, QStringLiteral("rgb24.bmp"),
         bitmap(40, 4, 3, 24, BmpBuilder::Rgb, {},
                rows({QByteArray("\x00\x00\xff\x00\xff\x00\xff\x00\x00\xff\xff\xff", 12),
                      QByteArray("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0\xc0", 12),
                      QByteArray(12, '\0')})));
    // A page of the colouring book in little: a black frame around white, with
    // the main window's fill point (75, 75) inside.
    QList<QByteArray> page;
    // 80 pixels at 1 bit take 10 bytes, the leftmost pixel in the highest bit. 0x7f therefore
    // clears only column 0 and 0xfe only column 79; a cleared bit is colour 0, black.
    for (int y = 0; y < 80; ++y) {
        QByteArray row(10, y == 0 || y == 79 ? '\0' : '\xff');
        if (y != 0 && y != 79) {
            row[0] = '\x7f';
            row[9] = '\xfe';
        }
        page.append(row);
    }
    save(t, QStringLiteral("page1.bmp"), bitmap(40, 80, 80, 1, BmpBuilder::Rgb, blackWhite, rows(page)));
    // Two pixels to a byte, the left one in the high half: 01 23 40 gives the colours 0, 1, 2, 3,
    // 4, and the last half byte is unused because the width is odd.
    save(t, QStringLiteral("pal4.bmp"),
         bitmap(40, 5, 3, 4, BmpBuilder::Rgb, sixteen,
                rows({QByteArray("\x01\x23\x40", 3), QByteArray("\x56\x78\x90", 3), QByteArray("\xab\xcd\xe0", 3)})));
    {
        // Top-down, with a colour table shorter than the depth allows.
        BmpBuilder bmp;
        bmp.width = 3;
        // A negative height stores the top row first, so the rows below are in the order they are
        // seen.
        bmp.height = -3;
        bmp.bitCount = 8;
        bmp.colorsUsed = 4;
        bmp.colors = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
        // The indices stay within 0 to 3, the four colours of the table.
        bmp.pixels = rows({QByteArray("\x00\x01\x02", 3), QByteArray("\x03\x02\x01", 3), QByteArray("\x01\x01\x03", 3)});
        save(t, QStringLiteral("pal8-topdown.bmp"), bmp.build());
    }
    // Without masks, 16 bits mean five for each colour: 1f 00 is 0x001F, blue; e0 03 is 0x03E0,
    // green; 00 7c is 0x7C00, red.
    save(t, QStringLiteral("rgb16.bmp"),
         bitmap(40, 3, 2, 16, BmpBuilder::Rgb, {},
                rows({QByteArray("\x1f\x00\xe0\x03\x00\x7c", 6), QByteArray("\xff\x7f\x00\x00\x10\x42", 6)})));
    {
        BmpBuilder bmp;
        bmp.width = 2;
        bmp.height = 2;
        bmp.bitCount = 16;
        bmp.compression = BmpBuilder::Bitfields;
        // Red, green and blue, with six bits for green. The pixels below are one of each at full
        // strength, then white.
        bmp.masks = std::array<quint32, 3>{0xF800, 0x07E0, 0x001F};
        bmp.pixels = rows({QByteArray("\x00\xf8\xe0\x07", 4), QByteArray("\x1f\x00\xff\xff", 4)});
        save(t, QStringLiteral("bitfields565.bmp"), bmp.build());
        // The same builder goes on: the size of 2 x 2 and the Bitfields compression stay, while
        // depth, masks and pixels are replaced together, as they must agree.
        bmp.headerSize = 108;
        bmp.bitCount = 32;
        bmp.masks = std::array<quint32, 3>{0x00FF0000, 0x0000FF00, 0x000000FF};
        // Two rows of 8 bytes. At 32 bits a row is a multiple of four bytes anyway, so rows() is
        // not needed.
        bmp.pixels = QByteArray("\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00\x80\x80\x80\x00", 16);
        save(t, QStringLiteral("v4-bitfields32.bmp"), bmp.build());
    }
    save(t, QStringLiteral("v5-rgb32.bmp"),
         bitmap(124, 2, 1, 32, BmpBuilder::Rgb, {}, QByteArray("\x01\x02\x03\x00\xfd\xfe\xff\x00", 8)));
    // Encoded runs, an absolute run (padded to a word), end of line, a delta move
    // and end of bitmap.
    save(t, QStringLiteral("rle8.bmp"),
         bitmap(40, 6, 4, 8, BmpBuilder::Rle8, {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)},
                QByteArray("\x06\x01\x00\x00"
                           "\x00\x03\x02\x00\x01\x00\x03\x01\x00\x00"
                           "\x00\x02\x01\x01\x02\x02\x00\x01",
                           22)));
    save(t, QStringLiteral("rle4.bmp"),
         bitmap(40, 7, 3, 4, BmpBuilder::Rle4, sixteen,
                QByteArray("\x07\x12\x00\x00"
                           "\x00\x05\x34\x56\x70\x00\x00\x00"
                           "\x00\x02\x02\x00\x03\xab\x00\x01",
                           20)));
    // The 12-byte core header holds width and height in 16 bits each and has no field for a colour
    // count.
    save(t, QStringLiteral("core8.bmp"),
         bitmap(12, 3, 2, 8, BmpBuilder::Rgb, blackWhite, rows({QByteArray("\x00\x01\x00", 3), QByteArray("\x01\x00\x01", 3)})));
    save(t, QStringLiteral("core24.bmp"),
         bitmap(12, 2, 2, 24, BmpBuilder::Rgb, {},
                rows({QByteArray("\xff\x00\x00\x00\xff\x00", 6), QByteArray("\x00\x00\xff\xff\xff\xff", 6)})));
}

// --- JPEG pictures, written by libjpeg: baseline and progressive, Huffman and
// arithmetic coding, grey, CMYK, restart markers, one scan per component.

struct JpegSettings {
    // writeJpegs() names these fields in designated initialisers, which must follow the order of
    // declaration; moving a field can break those calls.
    int width = 16;
    int height = 16;
    bool progressive = false;
    bool arithmetic = false;
    bool optimize = false;
    bool gray = false;
    bool cmyk = false;
    // Luma is sampled no finer than chroma, so the colour components keep their full resolution.
    bool fullChroma = false;
    // Needs three components, as the scan script names components 0, 1 and 2; not for grey or
    // CMYK.
    bool scanPerComponent = false;
    // Rows of MCUs between restart markers; 0 writes none.
    int restartRows = 0;
    int quality = 75;
    // An APP1 segment written after the header, when not empty.
    QByteArray app1;
};

// The samples are RGB or CMYK, even for a grey picture: there libjpeg makes the conversion, once
// the callback has chosen the file's colour space.
QByteArray jpeg(const JpegSettings &s)
{
    const int components = s.cmyk ? 4 : 3;
    std::vector<JSAMPLE> samples;
    samples.reserve(size_t(s.width * s.height * components));
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            for (int c = 0; c < components; ++c) {
                // A gradient with a hard edge: low and high frequencies in every block.
                const int value = (x * 255 / s.width + y * 97 * (c + 1) / s.height + (x > s.width / 2 ? 128 : 0)) % 256;
                // At 16 x 16, row 0: x = 8 gives 127, but x = 9 gives 143 + 128 = 271, which wraps
                // to 15. The factor c + 1 makes each component change at its own pace from row to
                // row.
                samples.push_back(JSAMPLE(value));
            }
        }
    }
    return JpegWriter::write(s.width, s.height, s.cmyk ? JCS_CMYK : JCS_RGB, samples, [&s](jpeg_compress_struct &cinfo) {
        jpeg_set_quality(&cinfo, s.quality, TRUE);
        // Has to come before the sampling factor and the progression: choosing a colour space sets
        // the components anew, and jpeg_simple_progression() builds its scans for the components
        // it finds.
        if (s.gray)
            jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
        if (s.fullChroma)
            cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
        if (s.progressive)
            jpeg_simple_progression(&cinfo);
        // Static because cinfo keeps only the pointer, and the scans are written after this
        // callback has returned. Each entry is one component with all coefficients, 0 to 63, at
        // full precision.
        static jpeg_scan_info perComponent[3] = {{1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
        if (s.scanPerComponent) {
            cinfo.scan_info = perComponent;
            cinfo.num_scans = 3;
        }
        cinfo.arith_code = s.arithmetic;
        cinfo.optimize_coding = s.optimize;
        cinfo.restart_in_rows = s.restartRows;
    }, s.app1);
}

void writeJpegs()
{
    const QString t = QStringLiteral("fuzz_jpeg");
    save(t, QStringLiteral("baseline.jpg"), jpeg({}));
    save(t, QStringLiteral("progressive.jpg"), jpeg({.width = 40, .height = 24, .progressive = true}));
    save(t, QStringLiteral("progressive-gray.jpg"), jpeg({.progressive = true, .gray = true}));
    save(t, QStringLiteral("arithmetic.jpg"), jpeg({.arithmetic = true}));
    save(t, QStringLiteral("arithmetic-progressive.jpg"), jpeg({.progressive = true, .arithmetic = true}));
    save(t, QStringLiteral("restart-optimized.jpg"),
         jpeg({.width = 13, .height = 7, .optimize = true, .fullChroma = true, .restartRows = 1}));
    save(t, QStringLiteral("scan-per-component.jpg"), jpeg({.fullChroma = true, .scanPerComponent = true}));
    save(t, QStringLiteral("cmyk.jpg"), jpeg({.width = 8, .height = 8, .cmyk = true}));
    save(t, QStringLiteral("cmyk-progressive.jpg"), jpeg({.width = 8, .height = 8, .progressive = true, .cmyk = true}));
    // Orientation 6 is a quarter turn, so the 24 x 8 pixels stored are shown as 8 x 24.
    save(t, QStringLiteral("exif-turned.jpg"),
         jpeg({.width = 24, .height = 8, .progressive = true, .app1 = JpegWriter::exifOrientation(6, false)}));
    save(t, QStringLiteral("exif-mirrored.jpg"), jpeg({.width = 9, .height = 5, .app1 = JpegWriter::exifOrientation(2, true)}));

    // fuzz_exif takes its whole input as the APP1 payload, so these seeds are bare payloads with
    // no JPEG around them.
    const QString e = QStringLiteral("fuzz_exif");
    for (int value = 1; value <= 8; ++value)
        save(e, QStringLiteral("orientation-%1.exif").arg(value), JpegWriter::exifOrientation(value, value % 2 == 0));
}

// --- Sound files, written by libsndfile: the WAV encodings it reads, WAVEX and RF64.

void writeSound(const QString &name, int format, int rate, int channels, int frames)
{
    // libsndfile writes the file itself, by its path, so save() is not used; the folder and a
    // failure are handled here in the same way.
    const QString folder = outputFolder + QStringLiteral("/fuzz_wavestream");
    const QString path = folder + QLatin1Char('/') + name;
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *file = QDir().mkpath(folder) ? sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info) : nullptr;
    if (!file) {
        std::fprintf(stderr, "makeseeds: cannot write %s: %s\n", qPrintable(path), sf_strerror(nullptr));
        std::exit(1);
    }
    std::vector<float> samples;
    // Interleaved, one sample per channel in each frame. Channel c carries a tone of 440 * (c + 1)
    // Hz at half of full scale; with nine channels the highest is 3960 Hz, just under half the
    // 8000 Hz rate.
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            samples.push_back(float(0.5 * std::sin(2 * std::numbers::pi * 440.0 * (c + 1) * i / rate)));
    }
    // Counts frames, not samples: samples holds frames * channels values.
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

// The rates lie within WaveStream's MinRate and MaxRate, so none of these is refused for its rate.
// They last a fraction of a second, far below MemorySeconds.
void writeSounds()
{
    writeSound(QStringLiteral("pcm16-mono-22050.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 200);
    writeSound(QStringLiteral("u8-stereo-11025.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 2, 100);
    writeSound(QStringLiteral("pcm24-44100.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 1, 100);
    writeSound(QStringLiteral("pcm32-stereo-48000.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_32, 48000, 2, 60);
    writeSound(QStringLiteral("float-8000.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000, 1, 100);
    writeSound(QStringLiteral("double-96000.wav"), SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 96000, 1, 50);
    writeSound(QStringLiteral("ulaw-8000.wav"), SF_FORMAT_WAV | SF_FORMAT_ULAW, 8000, 1, 200);
    writeSound(QStringLiteral("alaw-8000.wav"), SF_FORMAT_WAV | SF_FORMAT_ALAW, 8000, 1, 200);
    writeSound(QStringLiteral("ima-adpcm-22050.wav"), SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1, 600);
    writeSound(QStringLiteral("ms-adpcm-stereo.wav"), SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 22050, 2, 300);
    // GSM 6.10 in a WAV file is coded in blocks of 320 samples, so this is exactly one block.
    writeSound(QStringLiteral("gsm610-8000.wav"), SF_FORMAT_WAV | SF_FORMAT_GSM610, 8000, 1, 320);
    writeSound(QStringLiteral("wavex-stereo.wav"), SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 44100, 2, 100);
    writeSound(QStringLiteral("rf64.wav"), SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 16000, 1, 100);
    // More channels than SDL converts: mixed down to one first.
    writeSound(QStringLiteral("pcm16-9-channels.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 9, 20);
}

// --- Stored window shapes: none, and shapes derived from small pictures.

void writeShapes()
{
    const QString t = QStringLiteral("fuzz_storedshape");
    save(t, QStringLiteral("none.shape"), StoredShape().serialise());
    const QRgb shapeColour = qRgb(255, 0, 255);
    QImage blob(9, 7, QImage::Format_RGB32);
    for (int y = 0; y < blob.height(); ++y) {
        for (int x = 0; x < blob.width(); ++x) {
            // An ellipse around pixel (4, 3). The half axes of 4.5 and 3.5 let it touch all four
            // edges: (0, 3) gives 0.79 and is inside, while the corner (0, 0) gives about 1.52 and
            // stays white.
            const double dx = (x - 4) / 4.5, dy = (y - 3) / 3.5;
            blob.setPixel(x, y, dx * dx + dy * dy <= 1 ? shapeColour : qRgb(255, 255, 255));
        }
    }
    save(t, QStringLiteral("blob.shape"), StoredShape::derive(blob, shapeColour).serialise());
    QImage bars(6, 4, QImage::Format_RGB32);
    bars.fill(shapeColour);
    // Two black pixels split rows 0 and 1 into runs at columns 0 to 2 and 4 to 5, while rows 2 and
    // 3 stay whole: a shape that one rectangle cannot describe.
    bars.setPixel(3, 0, qRgb(0, 0, 0));
    bars.setPixel(3, 1, qRgb(0, 0, 0));
    save(t, QStringLiteral("bars.shape"), StoredShape::derive(bars, shapeColour).serialise());
}

} // namespace

// Exit code 2 means a wrong call, 1 a file that could not be written; seeds written before such a
// failure stay in the folder.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeseeds <folder>\n");
        return 2;
    }
    outputFolder = QFile::decodeName(argv[1]);
    writeBitmaps();
    writeJpegs();
    writeSounds();
    writeShapes();
    return 0;
}
