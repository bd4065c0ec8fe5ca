// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/errorreport.h"
#include "core/mediapath.h"
#include "sound/playsound.h"
#include "sound/sounddeviceerror.h"
#include "sound/soundplayer.h"
#include "sound/wavestream.h"

#include "diskoutput.h"
#include "environmentoverride.h"
#include "nonregularfile.h"
#include "tonefile.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>

// The sound player over SDL's disk driver (set by the test's environment): what
// the device was really handed is read back from the driver's output file.
class TestSoundPlayer : public QObject {
    Q_OBJECT

public:
    // The notify handler under test; restarts m_restartName while m_restartsLeft lasts.
    void soundNotified(QObject *sender);

private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so
    // every row starts with a new folder, player and output file.
    void init();
    void cleanup();

    void endOfPlayIsReportedOnce();
    void missingFileLeavesSoundPlaying();
    void secondPlayWaveCutsOffFirst();
    void playWaveOfPlayingSoundStartsItAgain();
    void notifyFalseBeforePlayWaveStillReports_data();
    void notifyFalseBeforePlayWaveStillReports();
    void handlerThatPlaysAgainLoops();
    void queuedReportAfterNewSoundRestartsItOnce();
    void unreadableFileRaisesAndSilences_data();
    void unreadableFileRaisesAndSilences();
    void errorInHandlerReachesErrorReport();
    void playWithoutOpenDevice_data();
    void playWithoutOpenDevice();
    void oneShotFlags_data();
    void oneShotFlags();
    void autoRewind_data();
    void autoRewind();
    void formats_data();
    void formats();
    void noDeviceRaisesAndPlayerStaysUsable();
    void destructionStopsTheSound();
    void specialFileNeverBlocks_data();
    void specialFileNeverBlocks();
    void fileOverwrittenWhilePlaying_data();
    void fileOverwrittenWhilePlaying();
    void soundOpenedAgainIsTheFileAsItIsNow_data();
    void soundOpenedAgainIsTheFileAsItIsNow();

private:
    // One delivered notification. The value is read from the player at the moment of delivery, and
    // ms counts from the end of init(), not from the start of the play.
    struct Report {
        QObject *sender;
        NotifyValue value;
        qint64 ms;
    };

    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes);
    // Called by the tests themselves and not by init(), so a test can play a sound first without
    // its report being recorded.
    void bindHandler() { m_sound->setNotifyHandler(NotifyHandler::bind<&TestSoundPlayer::soundNotified>(this)); }
    // Waits until the device has been handed `seconds` more of output; reports
    // posted meanwhile are delivered.
    void waitForOutput(double seconds);
    // Waits, without handling events, until the play has ended: its report is
    // then queued and not yet delivered.
    void waitForEndWithoutEvents();
    // The non-silent runs of the output from frame `from` on.
    QList<DiskOutput::Run> heard(qint64 from = 0) const;

    // Declared before the player, so that the player is destroyed first even where cleanup() has
    // not released both.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SoundPlayer> m_sound;
    DiskOutput m_output;
    QList<Report> m_reports;
    QElapsedTimer m_clock;
    QString m_restartName;
    // At 0 the handler records reports and starts nothing.
    int m_restartsLeft = 0;
    // Texts that reached ErrorReport, caught by the presenter that init() installs.
    QStringList m_shown;
    ErrorReport::Presenter m_previousPresenter;
};

namespace {

// Test tones in Hz. The analysis sorts the output into these two or silence, which it gives as
// frequency 0.
constexpr int Low = 300;
constexpr int High = 1200;
const QList<int> Tones {Low, High};
// In milliseconds; the upper limit of a wait, which ends as soon as its condition holds.
constexpr int Timeout = 10000;
// One device buffer and the 20 ms blocks of the analysis blur each edge of a run.
constexpr double Blur = 0.05;
// Length of one device buffer in whole milliseconds. The + 1 makes up for the dropped fraction:
// 1024 frames at 48000 Hz, for instance, would last 21.3 ms and give 22.
constexpr qint64 BufferMs = 1000 * AudioDevice::BufferFrames / AudioDevice::RequestedRate + 1;

// Keeps the order of the runs and drops their lengths, so a test can compare the sequence of tones
// first and measure single runs afterwards.
QList<int> frequencies(const QList<DiskOutput::Run> &runs)
{
    QList<int> result;
    for (const auto &run : runs)
        result << run.frequency;
    return result;
}

// A 16-bit mono WAV of `frames` frames of silence whose header claims `rate`.
QByteArray silenceClaimingRate(quint32 rate, quint32 frames)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // WAV fields are little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = 2 * frames;
    // Raw writes for the chunk names, because streaming a C string with << would put a length in
    // front of it.
    out.writeRawData("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes "WAVE", 8 + 16 for the format chunk and 8 for
    // the data chunk's header make 36, plus the samples. 2048 frames give 4096 data bytes and a
    // size of 4132.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // Chunk size 16, format 1 (PCM), one channel, the rate, bytes per second, 2 bytes per frame
    // and 16 bits per sample. The bytes per second follow the claimed rate, so the rate is the one
    // odd thing about the header.
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(2 * rate) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    return bytes + QByteArray(qsizetype(dataBytes), '\0');
}

// Text for failure messages, such as "300 Hz (299.8) 0.400 s": the tone the run was matched to,
// the measured pitch and the length.
QString describe(const QList<DiskOutput::Run> &runs)
{
    QStringList parts;
    for (const auto &run : runs)
        parts << QStringLiteral("%1 Hz (%2) %3 s").arg(run.frequency).arg(run.hertz, 0, 'f', 1).arg(run.seconds, 0, 'f', 3);
    return parts.join(QStringLiteral(", "));
}

} // namespace

void TestSoundPlayer::soundNotified(QObject *sender)
{
    // Recorded before the restart, so the report is counted even if playSound() throws, as
    // errorInHandlerReachesErrorReport() expects.
    m_reports.append({sender, m_sound->notifyValue(), m_clock.elapsed()});
    if (m_restartsLeft > 0) {
        // Counted down before the call, so a restart that throws is used up too.
        --m_restartsLeft;
        playSound(*m_sound, m_restartName);
    }
}

void TestSoundPlayer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Lets playSound() find a bare name such as "tone.wav" in the temporary folder.
    setProgramFolder(m_dir->path());
    // SDL's disk driver writes a new file each time the device is opened.
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(path("output.raw")));
    m_output = DiskOutput(path("output.raw"));
    m_sound = std::make_unique<SoundPlayer>();
    m_reports.clear();
    m_restartsLeft = 0;
    m_shown.clear();
    // Collects error texts in m_shown in place of the presenter set before, which is kept for
    // cleanup() to put back.
    m_previousPresenter = ErrorReport::setPresenter([this](const QString &text) { m_shown << text; });
    // Started last, so the times in the reports leave out the setup above but include the writing
    // of the test's sound files.
    m_clock.start();
}

void TestSoundPlayer::cleanup()
{
    // The player goes first: it may still be playing a file from the folder that is deleted below,
    // and its handler points into this object.
    m_sound.reset();
    ErrorReport::setPresenter(m_previousPresenter);
    setProgramFolder(QString());
    m_dir.reset();
}

// A failed check in a helper such as this one marks the test as failed but returns from the helper
// alone; the calling test runs on.
void TestSoundPlayer::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestSoundPlayer::waitForOutput(double seconds)
{
    // Counted from the frames written so far, so 0.1 means another tenth of a second of output,
    // silence included. Tests call this after the last expected report to give a surplus one time
    // to show up.
    const qint64 target = m_output.frames() + qint64(seconds * DiskOutput::Rate);
    QTRY_VERIFY_WITH_TIMEOUT(m_output.frames() >= target, Timeout);
}

void TestSoundPlayer::waitForEndWithoutEvents()
{
    QDeadlineTimer deadline(Timeout);
    // Sleeping in place of a QTRY macro keeps the event loop from running, so the end report stays
    // in the queue. The deadline stops the loop if the play never ends.
    while (m_sound->isPlaying() && !deadline.hasExpired())
        QThread::msleep(1);
    QVERIFY(!m_sound->isPlaying());
}

QList<DiskOutput::Run> TestSoundPlayer::heard(qint64 from) const
{
    QList<DiskOutput::Run> runs;
    for (const auto &run : m_output.runs(Tones, from)) {
        // Frequency 0 marks silence, which separates the runs but is not wanted in the
        // comparisons.
        if (run.frequency != 0)
            runs << run;
    }
    return runs;
}

void TestSoundPlayer::endOfPlayIsReportedOnce()
{
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, 0.4}}));
    bindHandler();

    playSound(*m_sound, "tone.wav");
    // No events have been handled since playSound() returned, so a report seen here would mean
    // that the handler was called directly.
    QVERIFY(m_sound->isPlaying());
    QVERIFY(m_reports.isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);
    QCOMPARE(m_reports[0].sender, m_sound.get());
    QCOMPARE(m_reports[0].value, NotifyValue::Successful);
    // The report may come up to three device buffers before the nominal 400 ms; the next line
    // allows two seconds of delay on a slow machine.
    QVERIFY2(m_reports[0].ms >= 400 - 3 * BufferMs, qPrintable(QString::number(m_reports[0].ms)));
    QVERIFY2(m_reports[0].ms < 400 + 2000, qPrintable(QString::number(m_reports[0].ms)));
    QVERIFY(!m_sound->isPlaying());
    // Reaching the end stops the play but leaves the player open, which autoRewind() relies on to
    // play again.
    QVERIFY(m_sound->isOpen());

    waitForOutput(0.1);
    QCOMPARE(m_reports.size(), 1);
    const auto runs = heard();
    QCOMPARE(frequencies(runs), QList<int>{Low});
    QVERIFY2(std::abs(runs[0].seconds - 0.4) <= Blur, qPrintable(describe(runs)));
}

void TestSoundPlayer::missingFileLeavesSoundPlaying()
{
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, 0.6}}));
    bindHandler();
    playSound(*m_sound, "tone.wav");
    // Waits until the tone is really in the output, so the missing file comes in the middle of the
    // play.
    QTRY_VERIFY_WITH_TIMEOUT(m_output.secondsOf(Low, Tones) >= 0.1, Timeout);
    const uint16_t device = m_sound->deviceId();

    // A name that is not found must change nothing: same device, same file, and below a single
    // unbroken run of 0.6 s with one report.
    playSound(*m_sound, "missing.wav");
    QVERIFY(m_sound->isPlaying());
    QCOMPARE(m_sound->deviceId(), device);
    QCOMPARE(m_sound->fileName(), path("tone.wav"));

    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);
    waitForOutput(0.1);
    const auto runs = heard();
    QCOMPARE(frequencies(runs), QList<int>{Low});
    QVERIFY2(std::abs(runs[0].seconds - 0.6) <= Blur, qPrintable(describe(runs)));
    QCOMPARE(m_reports.size(), 1);
}

void TestSoundPlayer::secondPlayWaveCutsOffFirst()
{
    QVERIFY(ToneFile::write(path("low.wav"), {{Low, 0.4}}));
    QVERIFY(ToneFile::write(path("high.wav"), {{High, 0.4}}));
    bindHandler();

    // One event handler's two calls.
    playSound(*m_sound, "low.wav");
    // No events run between the two calls. The first sound may leave less than 0.05 s in the
    // output and must not send a report of its own.
    playSound(*m_sound, "high.wav");

    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);
    waitForOutput(0.1);
    QCOMPARE(m_reports.size(), 1);
    const auto runs = heard();
    QCOMPARE(frequencies(runs), QList<int>{High});
    QVERIFY2(std::abs(runs[0].seconds - 0.4) <= Blur, qPrintable(describe(runs)));
    QVERIFY(m_output.secondsOf(Low, Tones) < Blur);
}

void TestSoundPlayer::playWaveOfPlayingSoundStartsItAgain()
{
    // Low then high: a restart from the beginning is heard as low again.
    QVERIFY(ToneFile::write(path("twopart.wav"), {{Low, 0.3}, {High, 0.3}}));
    bindHandler();
    playSound(*m_sound, "twopart.wav");
    // Asks again during the high part, so that a restart (low comes back) can be told from a play
    // that merely goes on.
    QTRY_VERIFY_WITH_TIMEOUT(m_output.secondsOf(High, Tones) >= 0.1, Timeout);

    playSound(*m_sound, "twopart.wav");
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);
    waitForOutput(0.1);

    const auto runs = heard();
    QCOMPARE(frequencies(runs), (QList<int>{Low, High, Low, High}));
    // Only the second pass is measured; the high run before it was cut short at an unknown point.
    QVERIFY2(std::abs(runs[2].seconds - 0.3) <= Blur, qPrintable(describe(runs)));
    QVERIFY2(std::abs(runs[3].seconds - 0.3) <= Blur, qPrintable(describe(runs)));
    QCOMPARE(m_reports.size(), 1);
}

void TestSoundPlayer::notifyFalseBeforePlayWaveStillReports_data()
{
    QTest::addColumn<bool>("playedBefore"); // the player is open, its sound ended
    QTest::addColumn<bool>("missingFirst"); // playSound of a missing file comes first
    QTest::newRow("player closed") << false << false;
    QTest::newRow("player open") << true << false;
    QTest::newRow("closed, after a missing file") << false << true;
    QTest::newRow("open, after a missing file") << true << true;
}

void TestSoundPlayer::notifyFalseBeforePlayWaveStillReports()
{
    QFETCH(bool, playedBefore);
    QFETCH(bool, missingFirst);
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, 0.2}}));
    if (playedBefore) {
        // Played before the handler is bound, so this play adds nothing to m_reports.
        playSound(*m_sound, "tone.wav");
        QTRY_VERIFY_WITH_TIMEOUT(!m_sound->isPlaying(), Timeout);
        // Its report is queued by now; delivered later, it would be taken for the next one's.
        QCoreApplication::sendPostedEvents(m_sound.get());
    }
    bindHandler();

    // The mark is spent before the play: playSound() has to open the player first, and open uses
    // up a false, as a row of oneShotFlags_data() shows. The play therefore still reports.
    m_sound->setNotify(false);
    if (missingFirst)
        playSound(*m_sound, "missing.wav");
    playSound(*m_sound, "tone.wav");
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);
    QCOMPARE(m_reports[0].value, NotifyValue::Successful);
    waitForOutput(0.1);
    QCOMPARE(m_reports.size(), 1);
    // With an earlier play the output holds two tones of 0.2 s, otherwise one.
    QVERIFY(m_output.secondsOf(Low, Tones) >= (playedBefore ? 0.4 : 0.2) - Blur);
}

void TestSoundPlayer::handlerThatPlaysAgainLoops()
{
    QVERIFY(ToneFile::write(path("twopart.wav"), {{Low, 0.2}, {High, 0.2}}));
    bindHandler();
    m_restartName = "twopart.wav";
    // Two restarts after the first play make three passes and three reports; the third report
    // finds the count at 0 and the loop ends.
    m_restartsLeft = 2;

    playSound(*m_sound, "twopart.wav");
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 3, Timeout);
    waitForOutput(0.1);
    QCOMPARE(m_reports.size(), 3);

    // Each pass is heard whole, after the one before.
    const auto runs = heard();
    QCOMPARE(frequencies(runs), (QList<int>{Low, High, Low, High, Low, High}));
    for (const auto &run : runs)
        QVERIFY2(std::abs(run.seconds - 0.2) <= Blur, qPrintable(describe(runs)));
    // Reports at least about one pass of 400 ms apart show that none was sent at the start of a
    // pass.
    for (int i = 1; i < 3; ++i)
        QVERIFY(m_reports[i].ms - m_reports[i - 1].ms >= 400 - 3 * BufferMs);
}

void TestSoundPlayer::queuedReportAfterNewSoundRestartsItOnce()
{
    // A sound ends and its report waits in the queue while a looping handler
    // starts its own sound: the old report restarts that sound once, and the
    // next report comes only at the end of a whole pass.
    QVERIFY(ToneFile::write(path("short.wav"), {{High, 0.1}}));
    QVERIFY(ToneFile::write(path("loop.wav"), {{Low, 0.5}}));
    bindHandler();
    m_restartName = "loop.wav";
    // More than the test uses up: the first two reports take it to 98, then it is set to 0 below.
    m_restartsLeft = 100;

    playSound(*m_sound, "short.wav");
    waitForEndWithoutEvents();
    // The report of short.wav is still queued here, as no events have been handled since it ended.
    playSound(*m_sound, "loop.wav");

    // This first report is the old one of short.wav. Its handler starts loop.wav again from the
    // beginning, so the next report is due a whole 500 ms pass later.
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 2, Timeout);
    QVERIFY2(m_reports[1].ms - m_reports[0].ms >= 500 - 3 * BufferMs,
             qPrintable(QString::number(m_reports[1].ms - m_reports[0].ms)));
    // The second report has already started one more pass, so a third report still comes; with the
    // count at 0 it starts nothing.
    m_restartsLeft = 0;
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 3, Timeout);
}

void TestSoundPlayer::unreadableFileRaisesAndSilences_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // the box says "Datei <path> kann nicht abgespielt werden. <reason>"

    const QString unknown = QStringLiteral("Das Format ist kein bekanntes Tonformat.");
    QTest::newRow("text") << QByteArray("This is no sound.\n") << unknown;
    QTest::newRow("empty") << QByteArray() << unknown;
    // An MPEG-4 container (M4A, AAC), which libsndfile does not read.
    QTest::newRow("M4A") << QByteArray("\x00\x00\x00\x20" "ftypM4A \x00\x00\x00\x00" "M4A isommp42", 28) << unknown;
    // The format chunk announces 16 bytes, but the data stops after 4 of them. The explicit length
    // of 24 is needed because the literal contains zero bytes.
    QTest::newRow("cut inside the header")
        << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00", 24)
        << QString::fromUtf8("Die Datei ist beschädigt oder in keinem lesbaren Tonformat.");
    // Rates outside those of real sounds: one in the millions overflows SDL's
    // resampler, one of 1 Hz made it take hundreds of megabytes.
    QTest::newRow("1 Hz") << silenceClaimingRate(1, 2048)
                          << QString::fromUtf8("Abtastrate 1 Hz wird nicht unterstützt (1000 bis 384000 Hz).");
    // One below the lowest rate accepted. formats_data() plays files at exactly 1000 and 384000
    // Hz, so both limits are tested from both sides.
    QTest::newRow("999 Hz") << silenceClaimingRate(999, 2048)
                            << QString::fromUtf8("Abtastrate 999 Hz wird nicht unterstützt (1000 bis 384000 Hz).");
    QTest::newRow("384001 Hz") << silenceClaimingRate(384001, 2048)
                               << QString::fromUtf8("Abtastrate 384001 Hz wird nicht unterstützt (1000 bis 384000 Hz).");
    QTest::newRow("16769344 Hz") << silenceClaimingRate(16769344, 2048)
                                 << QString::fromUtf8("Abtastrate 16769344 Hz wird nicht unterstützt (1000 bis 384000 Hz).");
}

void TestSoundPlayer::unreadableFileRaisesAndSilences()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // Three seconds, so that it is still sounding when the bad file is opened.
    QVERIFY(ToneFile::write(path("long.wav"), {{Low, 3.0}}));
    QVERIFY(ToneFile::write(path("high.wav"), {{High, 0.2}}));
    writeFile("bad.wav", content);
    bindHandler();
    playSound(*m_sound, "long.wav");
    QTRY_VERIFY_WITH_TIMEOUT(m_output.secondsOf(Low, Tones) >= 0.1, Timeout);

    // Stays empty if nothing is thrown, and then the comparison below fails.
    QString raised;
    try {
        playSound(*m_sound, "bad.wav");
    } catch (const SoundDeviceError &e) {
        raised = e.message();
    }
    QCOMPARE(raised, QStringLiteral("Datei %1 kann nicht abgespielt werden. %2").arg(path("bad.wav"), reason));
    // Unlike a missing file, one that is found but cannot be read ends the current sound and
    // leaves the player closed, with device 0 and an error set.
    QVERIFY(!m_sound->isOpen());
    QVERIFY(!m_sound->isPlaying());
    QCOMPARE(m_sound->deviceId(), uint16_t(0));
    QVERIFY(m_sound->error() != 0);

    // Measuring from this frame on leaves out the tone heard before the failure.
    const qint64 afterFailure = m_output.frames();
    // The output keeps growing although the player is closed; the wait would time out otherwise.
    waitForOutput(0.2);
    QVERIFY(m_output.secondsOf(Low, Tones, afterFailure) < Blur);

    // The same player must work again without being rebuilt, and a successful open resets the
    // error to 0.
    playSound(*m_sound, "high.wav");
    QVERIFY(m_sound->isOpen());
    QCOMPARE(m_sound->error(), 0);
    // The single report is that of high.wav; long.wav was cut off and sends none.
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);
    QVERIFY(m_output.secondsOf(High, Tones, afterFailure) >= 0.2 - Blur);
}

void TestSoundPlayer::errorInHandlerReachesErrorReport()
{
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, 0.2}}));
    writeFile("bad.wav", "no sound");
    bindHandler();
    m_restartName = "bad.wav";
    m_restartsLeft = 1;

    // The end of this play calls the handler from the event loop, where its playSound() throws.
    // The test has no call to catch that from, so the error must arrive at the presenter.
    playSound(*m_sound, "tone.wav");
    QTRY_COMPARE_WITH_TIMEOUT(m_shown.size(), 1, Timeout);
    QCOMPARE(m_shown.front(),
             QStringLiteral("Datei %1 kann nicht abgespielt werden. Das Format ist kein bekanntes Tonformat.")
                 .arg(path("bad.wav")));
    QCOMPARE(m_reports.size(), 1);
    QVERIFY(!m_sound->isOpen());
}

void TestSoundPlayer::playWithoutOpenDevice_data()
{
    QTest::addColumn<QString>("before"); // what was done to the player first
    QTest::newRow("never opened") << "";
    QTest::newRow("failed open") << "bad.wav";
    QTest::newRow("closed") << "close";
}

void TestSoundPlayer::playWithoutOpenDevice()
{
    QFETCH(QString, before);
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, 0.2}}));
    writeFile("bad.wav", "no sound");
    if (before == "bad.wav") {
        // Uses the player's own commands, so that play() below is called on a player whose open
        // has failed.
        m_sound->setFileName(path("bad.wav"));
        QVERIFY_THROWS_EXCEPTION(SoundDeviceError, m_sound->open());
    } else if (before == "close") {
        m_sound->setFileName(path("tone.wav"));
        m_sound->open();
        m_sound->close();
        QCOMPARE(m_sound->deviceId(), uint16_t(0));
    }

    QString raised;
    try {
        m_sound->play();
    } catch (const SoundDeviceError &e) {
        raised = e.message();
    }
    // The same message for all three rows: after a failed open, play() names the missing device
    // and not the earlier problem with the file.
    QCOMPARE(raised, QString::fromUtf8("Kein MCI-Gerät geöffnet"));
    QVERIFY(!m_sound->isPlaying());
}

void TestSoundPlayer::oneShotFlags_data()
{
    // A script of commands on tone.wav: "notify:0/1" and "wait:0/1" set the
    // one-shot flags, "open", "play", "close" are the commands, "end" waits for
    // the end of the play (events handled).
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QList<int>>("reports"); // NotifyValue of each report
    QTest::addColumn<bool>("lastPlayWaited");

    // Rows hold ints, because the column type is a list of int.
    const int ok = int(NotifyValue::Successful);
    // With no flags set, open sends nothing and play reports its end.
    QTest::newRow("defaults") << QStringList{"open", "play"} << QList<int>{ok} << false;
    QTest::newRow("open notifies when asked") << QStringList{"notify:1", "open", "play"} << QList<int>{ok, ok} << false;
    QTest::newRow("open uses up false") << QStringList{"notify:0", "open", "play"} << QList<int>{ok} << false;
    QTest::newRow("play without notification") << QStringList{"open", "notify:0", "play"} << QList<int>{} << false;
    // The false covers one play: the first ends silently and the second reports again.
    QTest::newRow("play uses up false") << QStringList{"open", "notify:0", "play", "end", "play"} << QList<int>{ok} << false;
    QTest::newRow("close notifies when asked") << QStringList{"open", "notify:1", "close"} << QList<int>{ok} << false;
    // With nothing open, close does not use up the mark. It passes on to open, which reports, and
    // play adds its own report.
    QTest::newRow("close of nothing keeps the mark") << QStringList{"notify:1", "close", "open", "play"} << QList<int>{ok, ok} << false;
    QTest::newRow("play waits when asked") << QStringList{"open", "wait:1", "play"} << QList<int>{ok} << true;
    QTest::newRow("play does not wait on false") << QStringList{"open", "wait:0", "play"} << QList<int>{ok} << false;
    QTest::newRow("open uses up wait") << QStringList{"wait:1", "open", "play"} << QList<int>{ok} << false;
    QTest::newRow("close uses up wait") << QStringList{"open", "wait:1", "close", "open", "play"} << QList<int>{ok} << false;
    QTest::newRow("waiting play still notifies once") << QStringList{"open", "notify:1", "wait:1", "play"} << QList<int>{ok} << true;
    // The first play's pending notification is reported as Superseded when the second play takes
    // over; the second then reports its end.
    QTest::newRow("a second notified play supersedes") << QStringList{"open", "play", "play"} << QList<int>{int(NotifyValue::Superseded), ok} << false;
    // A play without notification leaves the pending one in place, so one Successful report comes
    // in the end.
    QTest::newRow("an unnotified play keeps the first report") << QStringList{"open", "play", "notify:0", "play"} << QList<int>{ok} << false;
}

void TestSoundPlayer::oneShotFlags()
{
    QFETCH(QStringList, script);
    QFETCH(QList<int>, reports);
    QFETCH(bool, lastPlayWaited);
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, 0.2}}));
    bindHandler();
    m_sound->setFileName(path("tone.wav"));

    bool waited = false;
    for (const QString &step : script) {
        // No command calls the handler itself.
        const qsizetype reported = m_reports.size();
        if (step == "open") {
            m_sound->open();
        } else if (step == "close") {
            m_sound->close();
        } else if (step == "play") {
            m_sound->play();
            // The tone lasts 0.2 s, so it can be over right after play() returns only if play()
            // waited for it. The variable keeps the result of the last play in the script.
            waited = !m_sound->isPlaying();
        } else if (step == "end") {
            QTRY_VERIFY_WITH_TIMEOUT(!m_sound->isPlaying(), Timeout);
        } else {
            const bool value = step.endsWith(":1");
            if (step.startsWith("notify"))
                m_sound->setNotify(value);
            else
                m_sound->setWait(value);
        }
        // Reports go through the event queue, so the count must not change during a command, not
        // even a waiting play. "end" is left out because it handles events.
        if (step != "end")
            QCOMPARE(m_reports.size(), reported);
    }
    QCOMPARE(waited, lastPlayWaited);
    if (waited)
        QVERIFY(m_output.secondsOf(Low, Tones) >= 0.2 - Blur);

    // Handles events until the last play is over, then a little longer, so that all reports are in
    // before their values and order are compared.
    QTRY_VERIFY_WITH_TIMEOUT(!m_sound->isPlaying(), Timeout);
    waitForOutput(0.1);
    QList<int> values;
    for (const Report &report : std::as_const(m_reports))
        values << int(report.value);
    QCOMPARE(values, reports);
}

void TestSoundPlayer::autoRewind_data()
{
    QTest::addColumn<bool>("autoRewind");
    QTest::addColumn<double>("heardSeconds"); // of both plays
    QTest::newRow("rewinds") << true << 0.6;
    // The second play starts at the end of the file and adds no sound, but it must still report
    // Successful.
    QTest::newRow("stays at the end") << false << 0.3;
}

void TestSoundPlayer::autoRewind()
{
    QFETCH(bool, autoRewind);
    QFETCH(double, heardSeconds);
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, 0.3}}));
    bindHandler();
    m_sound->setAutoRewind(autoRewind);
    playSound(*m_sound, "tone.wav");
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);

    // Plays again without opening, since an open would start a new sound and hide what the rewind
    // setting does.
    m_sound->play();
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 2, Timeout);
    QCOMPARE(m_reports[1].value, NotifyValue::Successful);
    waitForOutput(0.1);
    // Twice the usual tolerance, as each of the two plays may blur its edges; 0.3 and 0.6 s stay
    // well apart.
    QVERIFY2(std::abs(m_output.secondsOf(Low, Tones) - heardSeconds) <= 2 * Blur,
             qPrintable(describe(heard())));
}

void TestSoundPlayer::formats_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("cutBytes"); // cut off the end of the file

    // The lowest rate the player accepts; the 384000 Hz row below is the highest.
    QTest::newRow("16 bit, 1000 Hz, mono") << int(SF_FORMAT_PCM_16) << 1000 << 1 << 0;
    QTest::newRow("unsigned 8 bit, 8000 Hz, mono") << int(SF_FORMAT_PCM_U8) << 8000 << 1 << 0;
    QTest::newRow("16 bit, 11025 Hz, stereo") << int(SF_FORMAT_PCM_16) << 11025 << 2 << 0;
    QTest::newRow("16 bit, 22050 Hz, mono") << int(SF_FORMAT_PCM_16) << 22050 << 1 << 0;
    QTest::newRow("16 bit, 44100 Hz, stereo") << int(SF_FORMAT_PCM_16) << 44100 << 2 << 0;
    QTest::newRow("24 bit, 48000 Hz, stereo") << int(SF_FORMAT_PCM_24) << 48000 << 2 << 0;
    QTest::newRow("32 bit, 96000 Hz, mono") << int(SF_FORMAT_PCM_32) << 96000 << 1 << 0;
    QTest::newRow("16 bit, 384000 Hz, stereo") << int(SF_FORMAT_PCM_16) << 384000 << 2 << 0;
    QTest::newRow("float, 44100 Hz, stereo") << int(SF_FORMAT_FLOAT) << 44100 << 2 << 0;
    QTest::newRow("double, 32000 Hz, mono") << int(SF_FORMAT_DOUBLE) << 32000 << 1 << 0;
    QTest::newRow("A-law, 8000 Hz, mono") << int(SF_FORMAT_ALAW) << 8000 << 1 << 0;
    QTest::newRow("mu-law, 8000 Hz, stereo") << int(SF_FORMAT_ULAW) << 8000 << 2 << 0;
    QTest::newRow("IMA ADPCM, 22050 Hz, mono") << int(SF_FORMAT_IMA_ADPCM) << 22050 << 1 << 0;
    QTest::newRow("MS ADPCM, 44100 Hz, stereo") << int(SF_FORMAT_MS_ADPCM) << 44100 << 2 << 0;
    QTest::newRow("GSM 6.10, 8000 Hz, mono") << int(SF_FORMAT_GSM610) << 8000 << 1 << 0;
    QTest::newRow("16 bit, 3 channels") << int(SF_FORMAT_PCM_16) << 44100 << 3 << 0;
    QTest::newRow("16 bit, 6 channels") << int(SF_FORMAT_PCM_16) << 48000 << 6 << 0;
    QTest::newRow("16 bit, 10 channels") << int(SF_FORMAT_PCM_16) << 22050 << 10 << 0;
    // Other containers libsndfile reads, whatever the name says.
    QTest::newRow("FLAC") << int(SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 44100 << 2 << 0;
    QTest::newRow("Ogg Vorbis") << int(SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 44100 << 1 << 0;
    QTest::newRow("Ogg Opus") << int(SF_FORMAT_OGG | SF_FORMAT_OPUS) << 48000 << 1 << 0;
    QTest::newRow("MP3") << int(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << 44100 << 1 << 0;
    // 0.2 s of 16-bit mono at 22050 Hz cut off the end of 0.6 s.
    QTest::newRow("cut inside its samples") << int(SF_FORMAT_PCM_16) << 22050 << 1 << 2 * 4410;
}

void TestSoundPlayer::formats()
{
    QFETCH(int, subtype);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, cutBytes);
    // A cut file is written 0.2 s longer. Cutting 2 * 4410 bytes, or 4410 frames at 22050 Hz,
    // brings it back to 0.4 s, so one length check serves all rows.
    const double seconds = cutBytes ? 0.6 : 0.4;
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, seconds}}, subtype, rate, channels));
    if (cutBytes) {
        QFile file(path("tone.wav"));
        // The header is left as written and still claims 0.6 s, so the play must end where the
        // samples do.
        QVERIFY(file.resize(file.size() - cutBytes));
    }
    bindHandler();

    playSound(*m_sound, "tone.wav");
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);
    waitForOutput(0.1);
    const auto runs = heard();
    QCOMPARE(frequencies(runs), QList<int>{Low});
    // Pitch and length survive the conversion to the device's rate.
    QVERIFY2(std::abs(runs[0].hertz - Low) <= 0.02 * Low, qPrintable(describe(runs)));
    QVERIFY2(std::abs(runs[0].seconds - 0.4) <= Blur, qPrintable(describe(runs)));
}

void TestSoundPlayer::noDeviceRaisesAndPlayerStaysUsable()
{
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, 0.2}}));
    // The folder does not exist, so SDL's disk driver cannot create its file there.
    const QString unwritable = path("no-such-folder/output.raw");
    bindHandler();

    {
        // Set after init() has built the player, so the test depends on the device being opened
        // when a sound is played and not in the constructor.
        const EnvironmentOverride unwritableOutput("SDL_DISKAUDIOFILE", QFile::encodeName(unwritable));
        QString raised;
        try {
            playSound(*m_sound, "tone.wav");
        } catch (const SoundDeviceError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, QStringLiteral("Couldn't open %1").arg(unwritable));
        QVERIFY(!m_sound->isOpen());
        // Tells a device that cannot be opened from a file that cannot be read.
        QCOMPARE(m_sound->error(), SoundPlayer::DeviceFailure);
    }

    // The output of init() again.
    playSound(*m_sound, "tone.wav");
    QVERIFY(m_sound->isOpen());
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);
    QVERIFY(m_output.secondsOf(Low, Tones) >= 0.2 - Blur);
}

void TestSoundPlayer::destructionStopsTheSound()
{
    QVERIFY(ToneFile::write(path("long.wav"), {{Low, 3.0}}));
    bindHandler();
    playSound(*m_sound, "long.wav");
    QTRY_VERIFY_WITH_TIMEOUT(m_output.secondsOf(Low, Tones) >= 0.1, Timeout);
    // Asks for a notification, which a close would then send. If destruction sent one too, the
    // handler would receive it below.
    m_sound->setNotify(true);

    m_sound.reset();
    // The device is closed: the output file is complete and ends within the sound.
    const qint64 frames = m_output.frames();
    // Well short of the 3 s in the file, so the sound was cut off and not played out.
    QVERIFY(m_output.secondsOf(Low, Tones) < 1.0);
    // Delivers whatever the destroyed player may have left in the queue; neither a report nor more
    // output may follow.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_output.frames(), frames);
    QVERIFY(m_reports.isEmpty());
}

// A name that is no regular file opens nothing, and never blocks: a FIFO
// without a writer, a link to a device that never ends. The lookup passes
// over it (the sound playing goes on); a path handed to the player is refused.
void TestSoundPlayer::specialFileNeverBlocks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a device") << "device";
    QTest::newRow("folder") << "folder";
}

void TestSoundPlayer::specialFileNeverBlocks()
{
    QFETCH(QString, kind);
    const QString special = path("a.wav");
    QVERIFY(makeNonRegularFile(special, kind));
    QVERIFY(ToneFile::write(path("long.wav"), {{Low, 3.0}}));
    bindHandler();
    playSound(*m_sound, "long.wav");

    // The name exists in the program folder but is no regular file, so it is treated like a
    // missing one.
    playSound(*m_sound, "a.wav");
    QVERIFY(m_sound->isPlaying());

    // Skips the lookup of playSound() and hands the path straight to the player, which must refuse
    // it with an error.
    m_sound->setFileName(special);
    QString raised;
    try {
        m_sound->open();
    } catch (const SoundDeviceError &e) {
        raised = e.message();
    }
    // Compares the beginning alone, since the reason that follows can differ between the kinds.
    QVERIFY2(raised.startsWith(QStringLiteral("Datei %1 kann nicht geöffnet werden. ").arg(special)),
             qPrintable(raised));
    QVERIFY(!m_sound->isOpen());
}

// A sound copied over the one that is playing: the play goes on with what was
// opened, never with the new bytes read as samples (noise at full scale). A
// sound too long to be held in memory ends instead.
void TestSoundPlayer::fileOverwrittenWhilePlaying_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("rate");
    QTest::newRow("held in memory") << 1.5 << 44100;
    // The low rate keeps a file of this length small: 2000 bytes per second and channel.
    QTest::newRow("longer than memory holds") << WaveStream::MemorySeconds + 1.0 << 1000;
}

void TestSoundPlayer::fileOverwrittenWhilePlaying()
{
    QFETCH(double, seconds);
    QFETCH(int, rate);
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, seconds}}, SF_FORMAT_PCM_16, rate));
    bindHandler();
    playSound(*m_sound, "tone.wav");
    waitForOutput(0.2);

    QFile file(path("tone.wav"));
    // Read before the file is opened for writing, which truncates it to 0.
    const qint64 size = file.size();
    // Opened for writing in place: the same file, truncated and written anew.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray noise(size, '\0');
    // Any two neighbouring bytes make a loud 16-bit sample: 0x80 0x7f reads as 32640 of 32767. If
    // the new bytes were played, the peak would be near 1.0, far above the 0.51 allowed below.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char(i % 2 ? 0x7f : 0x80);
    QCOMPARE(file.write(noise), size);
    file.close();

    // Both rows must end with a report, including the one whose file can no longer be read as it
    // was.
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);
    waitForOutput(0.1);
    // The tones are written at half of full scale.
    QVERIFY2(m_output.peak() <= 0.51f, qPrintable(QString::number(m_output.peak())));
    // A sound held in memory must be heard in full; for the longer one an early end is accepted.
    if (seconds < WaveStream::MemorySeconds)
        QVERIFY2(m_output.secondsOf(Low, Tones) >= seconds - Blur, qPrintable(describe(heard())));
}

void TestSoundPlayer::soundOpenedAgainIsTheFileAsItIsNow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<double>("lowSeconds");
    QTest::addColumn<double>("highSeconds");
    // Seconds over both plays: unchanged gives 0.2 + 0.2 of low, while a changed file gives 0.2 of
    // low from the first play and 0.3 of high from the second.
    QTest::newRow("unchanged") << QString() << 0.4 << 0.0;
    QTest::newRow("written over in place") << QStringLiteral("in place") << 0.2 << 0.3;
    QTest::newRow("replaced by another file") << QStringLiteral("renamed") << 0.2 << 0.3;
}

// A sound opened again keeps what it decoded only while its file is unchanged.
void TestSoundPlayer::soundOpenedAgainIsTheFileAsItIsNow()
{
    QFETCH(QString, change);
    QFETCH(double, lowSeconds);
    QFETCH(double, highSeconds);
    QVERIFY(ToneFile::write(path("tone.wav"), {{Low, 0.2}}));
    bindHandler();
    playSound(*m_sound, "tone.wav");
    // The first play is over before the file changes, so this tests opening again and not changing
    // a sound in use.
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 1, Timeout);

    if (!change.isEmpty())
        QVERIFY(ToneFile::write(path("other.wav"), {{High, 0.3}}));
    if (change == QLatin1String("in place")) {
        QFile other(path("other.wav"));
        QVERIFY(other.open(QIODevice::ReadOnly));
        const QByteArray bytes = other.readAll();
        QFile file(path("tone.wav"));
        // Keeps the same file and replaces its bytes, unlike the rename below, which puts a
        // different file under the name. Both files are closed at the end of this block, before
        // the sound is played.
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    } else if (change == QLatin1String("renamed")) {
        // std::rename() replaces an existing target on POSIX systems, while QFile::rename()
        // refuses to.
        QCOMPARE(std::rename(QFile::encodeName(path("other.wav")).constData(),
                             QFile::encodeName(path("tone.wav")).constData()), 0);
    }
    playSound(*m_sound, "tone.wav");
    QTRY_COMPARE_WITH_TIMEOUT(m_reports.size(), 2, Timeout);
    waitForOutput(0.1);

    QVERIFY2(std::abs(m_output.secondsOf(Low, Tones) - lowSeconds) <= 2 * Blur, qPrintable(describe(heard())));
    // In the unchanged row this expects 0 s of high, so the tone must not turn up at all beyond
    // the tolerance.
    QVERIFY2(std::abs(m_output.secondsOf(High, Tones) - highSeconds) <= 2 * Blur, qPrintable(describe(heard())));
}

// Creates a QCoreApplication, whose event handling the queued reports need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
