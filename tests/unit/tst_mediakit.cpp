// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The media kit as the build leaves it beside the program: every file name the
// program asks for is found by the program's own lookup in the test's folder
// (the build folder, which is the program's), and every file loads through the
// program's own loaders: pictures through Picture and the JPEG decoder with the
// main window's settings, sounds through the sound player's wave stream.
// Loudness is measured as EBU R 128 does (libebur128).
#include "core/jpegpicture.h"
#include "core/mediapath.h"
#include "core/picture.h"
#include "core/floodfill.h"
#include "core/regionsounds.h"
#include "core/resolvekey.h"
#include "sound/wavestream.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <ebur128.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

namespace {

constexpr int KitRate = 22050;
const QRgb Yellow = qRgb(255, 255, 0);

// A sound as the player hands it to the device (16-bit mono at the kit's rate),
// with the file's own format.
struct Sound {
    SF_INFO info {};
    std::vector<qint16> samples;

    double seconds() const { return double(samples.size()) / KitRate; }
    // The largest sample value, 32768 at full scale.
    int peak() const
    {
        int most = 0;
        for (const qint16 s : samples)
            most = std::max(most, std::abs(int(s)));
        return most;
    }
    // The integrated loudness in LUFS; minus infinity for a sound too short or
    // too quiet to be measured.
    double loudness() const
    {
        const std::unique_ptr<ebur128_state, void (*)(ebur128_state *)> state(
            ebur128_init(1, KitRate, EBUR128_MODE_I), [](ebur128_state *s) { ebur128_destroy(&s); });
        double lufs = -HUGE_VAL;
        if (state && ebur128_add_frames_short(state.get(), samples.data(), samples.size()) == EBUR128_SUCCESS)
            ebur128_loudness_global(state.get(), &lufs);
        return lufs;
    }
};

// Quieter than a broadcast programme (-23 LUFS), a sound is hard to hear over a
// room's noise.
constexpr double QuietestLufs = -23;
// How far a sound's loudness may lie from the kit's median, in LU.
constexpr double LoudnessSpread = 3;

// Fails the calling test when the file does not open or convert.
Sound loadSound(const QString &path)
{
    Sound sound;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &sound.info);
    if (file)
        sf_close(file);

    WaveStream stream;
    if (stream.open(path) != 0) {
        QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(path, stream.errorText())), __FILE__, __LINE__);
        return sound;
    }
    SDL_AudioSpec target {};
    target.format = AUDIO_S16SYS;
    target.channels = 1;
    target.freq = KitRate;
    if (!stream.convertTo(target)) {
        QTest::qFail(qPrintable(stream.errorText()), __FILE__, __LINE__);
        return sound;
    }
    std::vector<qint16> buffer(4096);
    while (!stream.atEnd()) {
        const int bytes = stream.read(reinterpret_cast<Uint8 *>(buffer.data()), int(buffer.size() * 2));
        sound.samples.insert(sound.samples.end(), buffer.begin(), buffer.begin() + bytes / 2);
    }
    return sound;
}

// The kit's sounds are small: mono, 16-bit PCM WAVE at 22050 Hz; and each is
// clearly audible: its loudness, not its peak, since a short loud peak says
// little about how loud a sound is heard.
void checkSound(const QString &name, double shortest, double longest)
{
    const QString path = mediaPath(name);
    QVERIFY2(!path.isEmpty(), qPrintable(name + QStringLiteral(" is missing")));
    const Sound sound = loadSound(path);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    QCOMPARE(sound.info.channels, 1);
    QCOMPARE(sound.info.samplerate, KitRate);
    QVERIFY2(sound.seconds() >= shortest && sound.seconds() <= longest,
             qPrintable(QStringLiteral("%1 lasts %2 s").arg(name).arg(sound.seconds())));
    QVERIFY2(sound.loudness() >= QuietestLufs,
             qPrintable(QStringLiteral("%1 is at %2 LUFS").arg(name).arg(sound.loudness())));
}

// Loads a JPEG picture of the kit and decodes it as the main window does, or
// with other options.
QImage decodeJpeg(const QString &name, bool *progressive = nullptr,
                  const JpegOptions &options = JpegOptions::pictureView())
{
    const QString path = mediaPath(name);
    if (path.isEmpty()) {
        QTest::qFail(qPrintable(name + QStringLiteral(" is missing")), __FILE__, __LINE__);
        return {};
    }
    Picture picture = Picture::fromFile(path);
    if (picture.kind() != Picture::Kind::Jpeg) {
        QTest::qFail(qPrintable(name + QStringLiteral(" is no JPEG picture")), __FILE__, __LINE__);
        return {};
    }
    JpegPicture *jpeg = picture.jpeg();
    jpeg->setOptions(options);
    jpeg->decode();
    if (progressive)
        *progressive = jpeg->isProgressive();
    if (jpeg->image().size() != QSize(picture.width(), picture.height()))
        QTest::qFail("the decoded picture differs from its header's size", __FILE__, __LINE__);
    return jpeg->image().convertToFormat(QImage::Format_RGB32);
}

QImage loadBitmap(const QString &name)
{
    const QString path = mediaPath(name);
    if (path.isEmpty()) {
        QTest::qFail(qPrintable(name + QStringLiteral(" is missing")), __FILE__, __LINE__);
        return {};
    }
    const Picture picture = Picture::fromFile(path);
    if (picture.kind() != Picture::Kind::Bitmap) {
        QTest::qFail(qPrintable(name + QStringLiteral(" is no bitmap")), __FILE__, __LINE__);
        return {};
    }
    return picture.bitmap();
}

// The spread of brightness in a rectangle: 0 for a plain area.
double brightnessSpread(const QImage &image, const QRect &area)
{
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double grey = qGray(image.pixel(x, y));
            sum += grey;
            squares += grey * grey;
            ++count;
        }
    }
    const double mean = sum / count;
    return std::sqrt(std::max(0.0, squares / count - mean * mean));
}

std::span<const SoundRegion> regionTable(char key)
{
    switch (key) {
    case 'I': return SoundRegions::I;
    case 'T': return SoundRegions::T;
    default: return SoundRegions::G;
    }
}

// The points of a region, whose bounds are exclusive: the last point inside is
// one before the upper bounds.
QRect insideOf(const SoundRegion &region)
{
    return QRect(QPoint(region.xAbove + 1, region.yAbove + 1), QPoint(region.xBelow - 1, region.yBelow - 1));
}

// What a viewer tells apart in the face picture by colour alone.
enum class Looks { Skin, Hair, EyeWhite, Pupil };

bool looks(QRgb pixel, Looks what)
{
    const QColor c = QColor::fromRgb(pixel);
    const float hue = c.hsvHueF() * 360;
    const bool warm = hue >= 10 && hue <= 40;
    switch (what) {
    case Looks::Skin: // light, warm and soft; the pale sky behind is softer still
        return warm && c.hsvSaturationF() >= 0.22f && c.hsvSaturationF() <= 0.55f && c.valueF() >= 0.6f;
    case Looks::Hair: // brown: warm, strong and darker than skin
        return warm && c.hsvSaturationF() > 0.55f && c.valueF() >= 0.2f && c.valueF() <= 0.85f;
    case Looks::EyeWhite:
        return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 225;
    case Looks::Pupil: // near black
        return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 55;
    }
    return false;
}

// The share of the pixels in `area` that look like `what`.
double share(const QImage &image, const QRect &area, Looks what)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += looks(image.pixel(x, y), what);
    return double(count) / (area.width() * area.height());
}

// A round dark spot in `area`: the bounding box of a connected set of
// pupil-dark pixels as high as it is wide, which it mostly fills, as a circle
// does and a lash line does not. Empty when there is none.
QRect roundDarkSpot(const QImage &image, const QRect &area)
{
    std::vector<bool> seen(std::size_t(area.width() * area.height()));
    const auto visit = [&](QPoint p) {
        const std::size_t at = std::size_t((p.y() - area.top()) * area.width() + p.x() - area.left());
        if (!area.contains(p) || seen[at] || !looks(image.pixel(p), Looks::Pupil))
            return false;
        seen[at] = true;
        return true;
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!visit(QPoint(x, y)))
                continue;
            QRect box;
            int pixels = 0;
            std::vector<QPoint> todo {QPoint(x, y)};
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                box |= QRect(p, QSize(1, 1));
                ++pixels;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (visit(p + QPoint(dx, dy)))
                            todo.push_back(p + QPoint(dx, dy));
            }
            if (box.width() >= 5 && std::abs(box.width() - box.height()) <= 2
                && pixels >= 0.6 * box.width() * box.height())
                return box;
        }
    }
    return {};
}

// The face picture in full colour, as drawn, without the main window's
// 236-colour dithering speckling its areas.
QImage facePicture()
{
    return decodeJpeg(QStringLiteral("g.jpg"), nullptr, JpegOptions {});
}

} // namespace

Q_DECLARE_METATYPE(Looks)

class TestMediaKit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keyPictureAndSound_data();
    void keyPictureAndSound();
    void fixedSounds_data();
    void fixedSounds();
    void evenLoudness_data();
    void evenLoudness();
    void bothKindsOfJpeg();
    void hotspotPictures_data();
    void hotspotPictures();
    void faceRegionsShowTheirPart_data();
    void faceRegionsShowTheirPart();
    void hairFramesTheFace_data();
    void hairFramesTheFace();
    void eyesAreOpen_data();
    void eyesAreOpen();
    void smiley();
    void colouringPages_data();
    void colouringPages();
    void tuneLoopsWithoutClick();
    void webPageIsSelfContained();

private:
    QStringList m_sounds;        // every sound file of the kit
    double m_medianLufs = 0;     // the middle of their loudness
};

void TestMediaKit::initTestCase()
{
    m_sounds = QDir(programFolder()).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    QVERIFY(!m_sounds.isEmpty());
    std::vector<double> loudness;
    for (const QString &name : std::as_const(m_sounds)) {
        loudness.push_back(loadSound(mediaPath(name)).loudness());
        if (QTest::currentTestFailed())
            return;
    }
    std::sort(loudness.begin(), loudness.end());
    m_medianLufs = loudness[loudness.size() / 2];
}

// Every letter in either case, the digits and the umlauts in either case: the
// key table names a picture and a sound, and the kit has both.
void TestMediaKit::keyPictureAndSound_data()
{
    QTest::addColumn<int>("code");
    for (char c = 'a'; c <= 'z'; ++c) {
        QTest::newRow(QByteArray(1, c).constData()) << int(c);
        QTest::newRow(QByteArray(1, char(c - 'a' + 'A')).constData()) << int(c - 'a' + 'A');
    }
    for (char c = '0'; c <= '9'; ++c)
        QTest::newRow(QByteArray(1, c).constData()) << int(c);
    // Code page 1252: ä ö ü and Ä Ö Ü.
    for (const int code : {0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC})
        QTest::newRow(qPrintable(QStringLiteral("code %1").arg(code))) << code;
}

void TestMediaKit::keyPictureAndSound()
{
    QFETCH(int, code);
    const KeyCommand command = resolveKey(quint8(code), 0);
    QVERIFY(!command.pictureName.isEmpty());
    QVERIFY(!command.soundName.isEmpty());

    const QImage image = decodeJpeg(command.pictureName);
    if (QTest::currentTestFailed())
        return;
    // The window takes the picture's size: it must suit a small screen.
    QVERIFY2(image.width() >= 400 && image.width() <= 800 && image.height() >= 400 && image.height() <= 600,
             qPrintable(QStringLiteral("%1 is %2 x %3").arg(command.pictureName).arg(image.width()).arg(image.height())));
    checkSound(command.soundName, 0.4, 5);
}

// The sounds of fixed names: every sound of the three region tables, the
// smiley's greeting and the animation window's tune.
void TestMediaKit::fixedSounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("longest");
    QStringList names;
    for (const char key : {'I', 'T', 'G'}) {
        for (const SoundRegion &region : regionTable(key)) {
            const QString name = QString::fromLatin1(region.sound);
            if (!names.contains(name))
                names.append(name);
        }
    }
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name << 5.0;
    QTest::newRow("smiley.wav") << QStringLiteral("smiley.wav") << 6.0;
    QTest::newRow("web.wav") << QStringLiteral("web.wav") << 30.0;
}

void TestMediaKit::fixedSounds()
{
    QFETCH(QString, name);
    QFETCH(double, longest);
    checkSound(name, 0.3, longest);
}

// The kit is even in loudness: every sound, words, instruments, animals and the
// tune, lies within a few LU of the kit's median, so no press of a key or a
// picture startles the child or is barely heard; and no sample reaches full
// scale, where a sound made louder clips.
void TestMediaKit::evenLoudness_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : std::as_const(m_sounds))
        QTest::newRow(qPrintable(name)) << name;
}

void TestMediaKit::evenLoudness()
{
    QFETCH(QString, name);
    const Sound sound = loadSound(mediaPath(name));
    if (QTest::currentTestFailed())
        return;
    const double lufs = sound.loudness();
    QVERIFY2(std::abs(lufs - m_medianLufs) <= LoudnessSpread,
             qPrintable(QStringLiteral("%1 LUFS, the kit's median is %2 LUFS").arg(lufs).arg(m_medianLufs)));
    QVERIFY2(sound.peak() < 32767, qPrintable(QStringLiteral("a sample at full scale (%1)").arg(sound.peak())));
}

// Everyday use decodes both kinds: pictures of one scan and progressive ones.
void TestMediaKit::bothKindsOfJpeg()
{
    int progressive = 0, baseline = 0;
    const QStringList pictures = QDir(programFolder()).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    for (const QString &name : pictures) {
        bool isProgressive = false;
        decodeJpeg(name, &isProgressive);
        if (QTest::currentTestFailed())
            return;
        ++(isProgressive ? progressive : baseline);
    }
    QVERIFY2(progressive > 0, "no progressive picture");
    QVERIFY2(baseline > 0, "no baseline picture");
}

// The pictures of the keys I, T and G are large enough for every region of
// their tables, and every region shows something, not a plain background.
void TestMediaKit::hotspotPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<char>("key");
    QTest::newRow("instruments") << QStringLiteral("i.jpg") << 'I';
    QTest::newRow("animals") << QStringLiteral("t.jpg") << 'T';
    QTest::newRow("face") << QStringLiteral("g.jpg") << 'G';
}

void TestMediaKit::hotspotPictures()
{
    QFETCH(QString, name);
    QFETCH(char, key);
    const QImage image = decodeJpeg(name);
    if (QTest::currentTestFailed())
        return;
    for (const SoundRegion &region : regionTable(key)) {
        QVERIFY2(image.width() >= region.xBelow && image.height() >= region.yBelow,
                 qPrintable(QStringLiteral("%1 region of %2 reaches outside the picture").arg(region.sound, name)));
        const double spread = brightnessSpread(image, insideOf(region));
        QVERIFY2(spread > 10, qPrintable(QStringLiteral("%1 region of %2 is plain (%3)").arg(region.sound, name).arg(spread)));
    }
}

// The face's regions show their part, so a press anywhere in a region lands on
// it: the hair fills most of its region, each ear its own, and the forehead
// stays clear of the fringe.
void TestMediaKit::faceRegionsShowTheirPart_data()
{
    QTest::addColumn<int>("row"); // in the region table of G
    QTest::addColumn<Looks>("part");
    QTest::addColumn<double>("least");
    QTest::newRow("hair") << 0 << Looks::Hair << 0.6;
    QTest::newRow("left ear") << 1 << Looks::Skin << 0.85;
    QTest::newRow("right ear") << 2 << Looks::Skin << 0.85;
    QTest::newRow("forehead") << 10 << Looks::Skin << 0.8;
}

void TestMediaKit::faceRegionsShowTheirPart()
{
    QFETCH(int, row);
    QFETCH(Looks, part);
    QFETCH(double, least);
    const QImage face = facePicture();
    if (QTest::currentTestFailed())
        return;
    const double found = share(face, insideOf(SoundRegions::G[row]), part);
    QVERIFY2(found >= least, qPrintable(QStringLiteral("only %1 of the region shows it").arg(found)));
}

// The hair frames the face, not a cap on a bald head: on each side, every row
// from the hair's region down to the ear's holds a lock of hair beside the
// forehead.
void TestMediaKit::hairFramesTheFace_data()
{
    QTest::addColumn<int>("earRow"); // in the region table of G
    QTest::newRow("left") << 1;
    QTest::newRow("right") << 2;
}

void TestMediaKit::hairFramesTheFace()
{
    QFETCH(int, earRow);
    const QImage face = facePicture();
    if (QTest::currentTestFailed())
        return;
    const QRect hair = insideOf(SoundRegions::G[0]), forehead = insideOf(SoundRegions::G[10]),
                ear = insideOf(SoundRegions::G[earRow]);
    const bool left = ear.right() < forehead.left();
    const int from = left ? hair.left() : forehead.right() + 1;
    const int to = left ? forehead.left() - 1 : hair.right();
    for (int y = hair.bottom() + 1; y < ear.top(); ++y) {
        int lock = 0;
        for (int x = from; x <= to; ++x)
            lock += looks(face.pixel(x, y), Looks::Hair);
        QVERIFY2(lock >= 6, qPrintable(QStringLiteral("%1 pixels of hair in row %2").arg(lock).arg(y)));
    }
}

// The eyes are open: clear whites, a round pupil, and white above and below the
// pupil, so no lid cuts into the iris.
void TestMediaKit::eyesAreOpen_data()
{
    QTest::addColumn<int>("row"); // in the region table of G
    QTest::newRow("left") << 3;
    QTest::newRow("right") << 4;
}

void TestMediaKit::eyesAreOpen()
{
    QFETCH(int, row);
    const QImage face = facePicture();
    if (QTest::currentTestFailed())
        return;
    const QRect eye = insideOf(SoundRegions::G[row]);
    const double white = share(face, eye, Looks::EyeWhite);
    QVERIFY2(white >= 0.3, qPrintable(QStringLiteral("only %1 of the eye is white").arg(white)));

    const QRect pupil = roundDarkSpot(face, eye);
    QVERIFY2(!pupil.isEmpty(), "no round pupil");

    const int x = pupil.center().x();
    bool above = false, below = false;
    for (int y = eye.top(); y < pupil.top(); ++y)
        above = above || looks(face.pixel(x, y), Looks::EyeWhite);
    for (int y = pupil.bottom() + 1; y <= eye.bottom(); ++y)
        below = below || looks(face.pixel(x, y), Looks::EyeWhite);
    QVERIFY2(above, "no white above the pupil: the upper lid cuts the iris");
    QVERIFY2(below, "no white below the pupil: the lower lid cuts the iris");
}

// smiley.bmp: a 24-bit 300 x 300 bitmap whose face around (75, 75) is one area
// of exact yellow that the main window's fill reaches completely, with no
// yellowish fringe left over.
void TestMediaKit::smiley()
{
    QFile file(mediaPath(QStringLiteral("smiley.bmp")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    QCOMPARE(header.size(), 30);
    QCOMPARE(quint8(header[28]) | quint8(header[29]) << 8, 24);

    QImage image = loadBitmap(QStringLiteral("smiley.bmp"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(image.size(), QSize(300, 300));
    QCOMPARE(image.pixel(75, 75) & 0xFFFFFF, Yellow & 0xFFFFFF);

    QVERIFY(floodFill(image, QPoint(75, 75), qRgb(0, 0, 255)));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const bool yellowish = qRed(p) > 160 && qGreen(p) > 160 && qBlue(p) < 120;
            QVERIFY2(!yellowish, qPrintable(QStringLiteral("yellow left at %1, %2 after the fill").arg(x).arg(y)));
        }
    }
}

void TestMediaKit::colouringPages_data()
{
    QTest::addColumn<QString>("name");
    for (int page = 1; page <= 9; ++page) {
        const QString name = QStringLiteral("MB%1.BMP").arg(page);
        QTest::newRow(qPrintable(name)) << name;
    }
}

// A colouring page holds only pure black lines on pure white, so every fill
// stops exactly at the lines.
void TestMediaKit::colouringPages()
{
    QFETCH(QString, name);
    const QImage page = loadBitmap(name);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!page.isNull());
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y) & 0xFFFFFF;
            QVERIFY2(p == 0 || p == 0xFFFFFF, qPrintable(QStringLiteral("colour %1 at %2, %3").arg(p, 6, 16, QLatin1Char('0')).arg(x).arg(y)));
        }
    }
}

// The animation window plays web.wav again and again: it lasts 10 to 30 s, and
// its end meets its start, so no click is heard where it starts again.
void TestMediaKit::tuneLoopsWithoutClick()
{
    const Sound tune = loadSound(mediaPath(QStringLiteral("web.wav")));
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(tune.seconds() >= 10 && tune.seconds() <= 30, qPrintable(QString::number(tune.seconds())));
    const int first = tune.samples.front(), last = tune.samples.back();
    QVERIFY2(std::abs(first - last) < 300 && std::abs(first) < 300,
             qPrintable(QStringLiteral("starts at %1, ends at %2").arg(first).arg(last)));
}

// purzel.htm needs no network, and every file it refers to lies beside it.
void TestMediaKit::webPageIsSelfContained()
{
    QFile file(mediaPath(QStringLiteral("purzel.htm")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    QVERIFY(page.contains(QLatin1String("<svg")) || page.contains(QLatin1String("<img")));

    static const QRegularExpression remote(QStringLiteral("(https?|ftp):|\\b(src|href)\\s*=\\s*[\"']//"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The SVG namespace names no file and is never fetched.
    QString scanned = page;
    scanned.remove(QStringLiteral("xmlns=\"http://www.w3.org/2000/svg\""));
    const QRegularExpressionMatch network = remote.match(scanned);
    QVERIFY2(!network.hasMatch(), qPrintable(QStringLiteral("refers to the network: ") + network.captured()));

    static const QRegularExpression reference(
        QStringLiteral("\\b(?:src|href)\\s*=\\s*[\"']([^\"'#][^\"']*)[\"']|url\\(\\s*[\"']?([^\"')#][^\"')]*)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = reference.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString target = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        QVERIFY2(!mediaPath(target).isEmpty(), qPrintable(target + QStringLiteral(" is not beside the page")));
    }
}

QTEST_GUILESS_MAIN(TestMediaKit)
#include "tst_mediakit.moc"
