// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/audiodevice.h"
#include "sound/wavestream.h"

#include "sdlallocations.h"
#include "tonefile.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

// The wave stream read as the device's callback reads it: one device buffer at
// a time, converted to the device's format.
class TestWaveStream : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeSoundComesOut_data();
    void wholeSoundComesOut();
    void conversionHoldsLittleMemory_data();
    void conversionHoldsLittleMemory();
};

namespace {

constexpr int FrameBytes = AudioDevice::RequestedChannels * int(sizeof(float));

SDL_AudioSpec deviceFormat(int rate)
{
    SDL_AudioSpec target {};
    target.freq = rate;
    target.format = AudioDevice::RequestedFormat;
    target.channels = AudioDevice::RequestedChannels;
    return target;
}

} // namespace

void TestWaveStream::initTestCase()
{
    SdlAllocations::install();
}

void TestWaveStream::wholeSoundComesOut_data()
{
    QTest::addColumn<int>("fileRate");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("deviceRate");
    // Lengths of whole decoding chunks (1024 frames) and between them.
    QTest::newRow("1000 Hz, 2048 frames") << 1000 << 2048 << 48000;
    QTest::newRow("1000 Hz, 1500 frames") << 1000 << 1500 << 48000;
    QTest::newRow("8000 Hz, 8192 frames") << 8000 << 8192 << 48000;
    QTest::newRow("11025 Hz, 11025 frames") << 11025 << 11025 << 48000;
    QTest::newRow("22050 Hz, 22050 frames") << 22050 << 22050 << 48000;
    QTest::newRow("44100 Hz, 44100 frames") << 44100 << 44100 << 48000;
    QTest::newRow("48000 Hz, 4096 frames") << 48000 << 4096 << 48000;
    QTest::newRow("96000 Hz on 44100 Hz") << 96000 << 30000 << 44100;
    QTest::newRow("384000 Hz, 16384 frames") << 384000 << 16384 << 48000;
}

// The sound lasts as long as the file says, and its last frames are there:
// none is held back in the converters at the end.
void TestWaveStream::wholeSoundComesOut()
{
    QFETCH(int, fileRate);
    QFETCH(int, frames);
    QFETCH(int, deviceRate);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("tone.wav");
    QVERIFY(ToneFile::write(path, {{300, double(frames) / fileRate}}, SF_FORMAT_PCM_16, fileRate));

    WaveStream stream;
    QCOMPARE(stream.open(path), 0);
    QVERIFY(stream.convertTo(deviceFormat(deviceRate)));
    std::vector<float> output;
    std::vector<float> buffer(size_t(AudioDevice::BufferFrames) * AudioDevice::RequestedChannels);
    while (!stream.atEnd()) {
        const int bytes = stream.read(reinterpret_cast<Uint8 *>(buffer.data()), int(buffer.size() * sizeof(float)));
        output.insert(output.end(), buffer.begin(), buffer.begin() + bytes / int(sizeof(float)));
    }

    const qint64 written = qint64(output.size()) / AudioDevice::RequestedChannels;
    QCOMPARE(written, qRound64(double(frames) * deviceRate / fileRate));
    // The tone (RMS 0.35) right up to the last few milliseconds.
    const qint64 from = written - deviceRate * 30 / 1000;
    const qint64 to = written - deviceRate * 5 / 1000;
    double energy = 0;
    for (qint64 frame = from; frame < to; ++frame)
        energy += double(output[size_t(frame) * AudioDevice::RequestedChannels]) * output[size_t(frame) * AudioDevice::RequestedChannels];
    const double rms = std::sqrt(energy / double(to - from));
    QVERIFY2(rms > 0.3, qPrintable(QStringLiteral("RMS %1 at the end").arg(rms)));
}

void TestWaveStream::conversionHoldsLittleMemory_data()
{
    QTest::addColumn<int>("fileRate");
    QTest::addColumn<int>("deviceRate");
    QTest::newRow("1000 Hz on 48000 Hz") << 1000 << 48000;
    QTest::newRow("1000 Hz on 384000 Hz") << 1000 << 384000;
    QTest::newRow("22050 Hz on 48000 Hz") << 22050 << 48000;
    QTest::newRow("44100 Hz on 48000 Hz") << 44100 << 48000;
    QTest::newRow("96000 Hz on 44100 Hz") << 96000 << 44100;
    QTest::newRow("384000 Hz on 48000 Hz") << 384000 << 48000;
}

// Reading one buffer at a time, as the device's callback does, SDL never holds
// more than a quarter of a megabyte for the conversion, whatever the ratio of
// the rates (one 1000 Hz frame is 384 frames at 384000 Hz).
void TestWaveStream::conversionHoldsLittleMemory()
{
    QFETCH(int, fileRate);
    QFETCH(int, deviceRate);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("tone.wav");
    QVERIFY(ToneFile::write(path, {{300, 1.0}}, SF_FORMAT_PCM_16, fileRate));

    WaveStream stream;
    QCOMPARE(stream.open(path), 0);
    QVERIFY(stream.convertTo(deviceFormat(deviceRate)));
    std::vector<Uint8> buffer(size_t(AudioDevice::BufferFrames) * FrameBytes);
    SdlAllocations::start();
    while (!stream.atEnd())
        stream.read(buffer.data(), int(buffer.size()));

    const qint64 held = SdlAllocations::peak();
    QVERIFY2(held <= 256 * 1024, qPrintable(QStringLiteral("%1 bytes held").arg(held)));
}

QTEST_GUILESS_MAIN(TestWaveStream)
#include "tst_wavestream.moc"
