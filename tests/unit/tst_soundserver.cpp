// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/audiodevice.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The sound device on a real PulseAudio server with a null sink, started by the
// test in a scratch folder: the stream the program plays into names the
// program, its icon and its role, as the desktop's volume controls read them.
class TestSoundServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void streamNamesTheProgram_data();
    void streamNamesTheProgram();

private:
    // The properties of the server's one playback stream, empty while there is none.
    QHash<QString, QString> streamProperties();

    QTemporaryDir m_scratch;
    QProcess m_server;
    QString m_address;
    std::unique_ptr<AudioDevice> m_device;
};

void TestSoundServer::initTestCase()
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    QVERIFY2(!pulseaudio.isEmpty(), "no pulseaudio (scripts/install-deps.sh installs it)");
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty());
    QVERIFY(m_scratch.isValid());

    // The server and the clients keep their cookie and runtime files in the
    // scratch folder, not in the account's.
    const QByteArray scratch = QFile::encodeName(m_scratch.path());
    qputenv("HOME", scratch);
    qputenv("XDG_RUNTIME_DIR", scratch);
    qputenv("XDG_CONFIG_HOME", scratch + "/config");
    const QString socket = m_scratch.filePath(QStringLiteral("native"));
    m_address = QStringLiteral("unix:") + socket;
    qputenv("PULSE_SERVER", m_address.toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    qunsetenv("PULSE_PROP_application.icon_name");
    qunsetenv("PULSE_PROP_media.role");

    // The server ends by itself 10 s after its last client left, should the
    // test end without its cleanup; the device connects within that time.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(pulseaudio, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                                QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=10"),
                                QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"),
                                QStringLiteral("--load=module-null-sink"),
                                QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    QVERIFY(m_server.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 20000);

    // One device for every row: the player keeps its one device open too.
    m_device = std::make_unique<AudioDevice>([](Uint8 *, int) {});
    QVERIFY2(m_device->open(), qPrintable(m_device->errorText()));
}

void TestSoundServer::cleanupTestCase()
{
    m_device.reset();
    m_server.terminate();
    if (!m_server.waitForFinished(10000))
        m_server.kill();
}

QHash<QString, QString> TestSoundServer::streamProperties()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("--server=") + m_address, QStringLiteral("list"),
                                          QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(10000) || pactl.exitCode() != 0)
        return {};
    // Property lines read `\t\tkey = "value"`, under the stream's "Properties:".
    static const QRegularExpression property(QStringLiteral("^\\s+([a-z][a-z0-9_.]*) = \"(.*)\"$"),
                                             QRegularExpression::MultilineOption);
    QHash<QString, QString> properties;
    const QString listing = QString::fromUtf8(pactl.readAllStandardOutput());
    for (const QRegularExpressionMatch &match : property.globalMatch(listing))
        properties.insert(match.captured(1), match.captured(2));
    return properties;
}

void TestSoundServer::streamNamesTheProgram_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("application name") << "application.name" << "Purzelbunt";
    QTest::newRow("icon") << "application.icon_name" << "purzelbunt";
    QTest::newRow("stream name") << "media.name" << "Purzelbunt";
    QTest::newRow("role") << "media.role" << "game";
}

void TestSoundServer::streamNamesTheProgram()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTRY_VERIFY_WITH_TIMEOUT(streamProperties().contains(QStringLiteral("media.name")), 10000);
    QCOMPARE(streamProperties().value(key), value);
}

QTEST_GUILESS_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
