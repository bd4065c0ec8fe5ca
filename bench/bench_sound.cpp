// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/mediapath.h"
#include "sound/playsound.h"
#include "sound/audiodevice.h"
#include "sound/soundplayer.h"
#include "sound/wavestream.h"

#include "diskoutput.h"
#include "tonefile.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <vector>

// What a sound costs the caller, measured over SDL's disk driver:
//   ctest --test-dir <build> -R bench_sound -V
// firstOpen: the first Open, which opens the audio device too. openSound:
// Open of a key's sound of 2 s (22050 Hz mono, as the kit's) and of a 30 s
// file (44100 Hz stereo) with the device open, which is all that playSound
// does before Play; Open decodes and converts the whole sound.
// decodeLongSoundWhole: the 30 s file opened, converted and read to its end,
// as a whole play reads it. playWaveLatency: from the call of playSound to the
// device's callback that hands over the first of its samples, against one
// device buffer.
class BenchSound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstOpen();
    void openSound_data();
    void openSound();
    void decodeLongSoundWhole();
    void playWaveLatency();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

constexpr double LongSeconds = 30;

// A sound of constant level at the device's own format, so that its samples
// reach the output unchanged and can be told from another level.
bool writeLevel(const QString &path, float level)
{
    SF_INFO info {};
    info.samplerate = AudioDevice::RequestedRate;
    info.channels = AudioDevice::RequestedChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const std::vector<float> frames(size_t(info.samplerate / 2 * info.channels), level);
    const auto written = sf_write_float(file, frames.data(), sf_count_t(frames.size()));
    sf_close(file);
    return written == sf_count_t(frames.size());
}

} // namespace

void BenchSound::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    setProgramFolder(m_dir->path());
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_dir->filePath("output.raw")));
    QVERIFY(ToneFile::write(m_dir->filePath("long.wav"), {{440, LongSeconds}}, SF_FORMAT_PCM_16, 44100, 2));
    QVERIFY(ToneFile::write(m_dir->filePath("key.wav"), {{440, 2.0}}, SF_FORMAT_PCM_16, 22050, 1));
    QVERIFY(writeLevel(m_dir->filePath("quiet.wav"), 0.25f));
    QVERIFY(writeLevel(m_dir->filePath("loud.wav"), 0.75f));
}

void BenchSound::cleanupTestCase()
{
    setProgramFolder(QString());
}

void BenchSound::firstOpen()
{
    SoundPlayer sound;
    sound.setFileName(m_dir->filePath("long.wav"));
    QElapsedTimer clock;
    clock.start();
    sound.open();
    qInfo("first Open, with the audio device: %.2f ms", double(clock.nsecsElapsed()) / 1e6);
}

void BenchSound::openSound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("again"); // the same unchanged file each time, as the looping tune
    QTest::newRow("key sound, 2 s") << "key.wav" << false;
    QTest::newRow("long sound, 30 s") << "long.wav" << false;
    QTest::newRow("long sound, 30 s, opened again unchanged") << "long.wav" << true;
}

void BenchSound::openSound()
{
    QFETCH(QString, name);
    QFETCH(bool, again);
    // Two files of the same sound in turn: each opening decodes afresh.
    const QString copy = m_dir->filePath(QStringLiteral("copy-of-") + name);
    QVERIFY(QFile::exists(copy) || QFile::copy(m_dir->filePath(name), copy));
    const QStringList paths {m_dir->filePath(name), again ? m_dir->filePath(name) : copy};
    SoundPlayer sound;
    sound.setFileName(paths.at(1));
    sound.open();
    int next = 0;
    QBENCHMARK {
        sound.setFileName(paths.at(next));
        sound.open();
        next = 1 - next;
    }
}

void BenchSound::decodeLongSoundWhole()
{
    SDL_AudioSpec target {};
    target.freq = AudioDevice::RequestedRate;
    target.format = AudioDevice::RequestedFormat;
    target.channels = AudioDevice::RequestedChannels;
    std::vector<Uint8> buffer(1 << 16);
    QBENCHMARK {
        WaveStream stream;
        QCOMPARE(stream.open(m_dir->filePath("long.wav")), 0);
        QVERIFY(stream.convertTo(target));
        while (!stream.atEnd())
            stream.read(buffer.data(), int(buffer.size()));
    }
}

// The disk driver writes each callback's buffer through a stdio buffer of the
// same size: buffers 0, 2, 4, ... reach the file at once, each odd one only
// with the next callback. The time an odd buffer shows up is therefore taken
// back by one buffer period to give its callback's time.
void BenchSound::playWaveLatency()
{
    const DiskOutput output(m_dir->filePath("output.raw"));
    SoundPlayer sound;
    playSound(sound, "quiet.wav");

    constexpr int Frame = DiskOutput::Channels * int(sizeof(float));
    QFile file(output.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    constexpr double Period = 1000.0 * AudioDevice::BufferFrames / AudioDevice::RequestedRate;
    std::vector<double> latencies;
    std::vector<double> shownLatencies;
    for (int i = 0; i < 50; ++i) {
        const bool loud = i % 2 == 0;
        const float level = loud ? 0.75f : 0.25f;
        const qint64 from = output.frames() * Frame;
        // The search below ends just after a callback: start at a random point
        // of the buffer period instead.
        QElapsedTimer clock;
        clock.start();
        const qint64 phase = QRandomGenerator::global()->bounded(qint64(Period * 1e6));
        while (clock.nsecsElapsed() < phase)
            QThread::yieldCurrentThread();
        clock.restart();
        playSound(sound, loud ? "loud.wav" : "quiet.wav");

        qint64 found = -1; // frame of the file
        qint64 position = from;
        while (found < 0 && clock.elapsed() < 5000) {
            file.seek(position);
            const QByteArray bytes = file.read(1 << 20);
            const auto *frames = reinterpret_cast<const float *>(bytes.constData());
            for (qsizetype f = 0; f < bytes.size() / Frame && found < 0; ++f) {
                if (frames[f * DiskOutput::Channels] == level)
                    found = position / Frame + f;
            }
            position += bytes.size() / Frame * Frame;
            if (found < 0)
                QThread::usleep(100);
        }
        QVERIFY(found >= 0);
        const double shown = double(clock.nsecsElapsed()) / 1e6;
        const bool heldBack = (found / AudioDevice::BufferFrames) % 2 == 1;
        shownLatencies.push_back(shown);
        latencies.push_back(heldBack ? shown - Period : shown);
    }
    std::sort(latencies.begin(), latencies.end());
    std::sort(shownLatencies.begin(), shownLatencies.end());
    qInfo("playSound to the callback with its first samples: min %.2f ms, median %.2f ms, "
          "90 %% %.2f ms, max %.2f ms (in the file: median %.2f ms, max %.2f ms); "
          "one device buffer is %.2f ms",
          latencies.front(), latencies[latencies.size() / 2], latencies[latencies.size() * 9 / 10],
          latencies.back(),
          shownLatencies[shownLatencies.size() / 2], shownLatencies.back(), Period);
}

QTEST_GUILESS_MAIN(BenchSound)
#include "bench_sound.moc"
