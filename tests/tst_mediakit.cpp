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

// Loads a JPEG picture of the kit and decodes it as the main window does.
QImage decodeJpeg(const QString &name, bool *progressive = nullptr)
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
    jpeg->setOptions(JpegOptions::pictureView());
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

} // namespace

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
        // The bounds are exclusive: the last point inside is one before the upper bounds.
        QVERIFY2(image.width() >= region.xBelow && image.height() >= region.yBelow,
                 qPrintable(QStringLiteral("%1 region of %2 reaches outside the picture").arg(region.sound, name)));
        const QRect inside(QPoint(region.xAbove + 1, region.yAbove + 1), QPoint(region.xBelow - 1, region.yBelow - 1));
        const double spread = brightnessSpread(image, inside);
        QVERIFY2(spread > 10, qPrintable(QStringLiteral("%1 region of %2 is plain (%3)").arg(region.sound, name).arg(spread)));
    }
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
