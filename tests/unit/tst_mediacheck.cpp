// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/mediacheck.h"
#include "core/medialayers.h"
#include "core/mediapath.h"

#include "tonefile.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class TestMediaCheck : public QObject {
    Q_OBJECT

private slots:
    void checksTheGivenFolderOnly();
};

// The check reads the layers it is given: a folder in the parents' place over
// a kit, and leaves the windows' program folder as it was.
void TestMediaCheck::checksTheGivenFolderOnly()
{
    QTemporaryDir programDir;
    QTemporaryDir kitDir;
    QTemporaryDir checkedDir;
    QVERIFY(programDir.isValid() && kitDir.isValid() && checkedDir.isValid());
    QVERIFY(ToneFile::write(programDir.filePath(QStringLiteral("cat.wav")), {{440, 0.5}}));
    QVERIFY(ToneFile::write(kitDir.filePath(QStringLiteral("web.wav")), {{440, 0.5}}));
    QVERIFY(ToneFile::write(kitDir.filePath(QStringLiteral("smiley.wav")), {{440, 0.5}}));
    QVERIFY(ToneFile::write(checkedDir.filePath(QStringLiteral("Smiley.WAV")), {{440, 0.5}}));
    setProgramFolder(programDir.path());
    const auto restore = qScopeGuard([] { setProgramFolder(QString()); });
    const MediaLayers layers = MediaLayers::fromValues(std::nullopt, std::nullopt, QByteArrayLiteral("/nonexistent"),
                                                       kitDir.path() + QLatin1Char('/'))
                                   .withParentsFolder(checkedDir.path());

    const CheckReport report = MediaCheck::run(layers, MediaCheck::CommonScreen);

    QCOMPARE(programFolder(), programDir.path() + QLatin1Char('/'));
    QCOMPARE(report.files.size(), 2);
    const CheckedFile &smiley = report.files.front();
    QCOMPARE(smiley.name, QStringLiteral("Smiley.WAV"));
    QCOMPARE(smiley.usedBy, QStringLiteral("space key"));
    QCOMPARE(report.layers.at(smiley.layer).kind, MediaLayers::Kind::Parents);
    QCOMPARE(smiley.replaces, kitDir.filePath(QStringLiteral("smiley.wav")));
    QVERIFY2(smiley.outcome.ok, qPrintable(smiley.outcome.text));
    const CheckedFile &tune = report.files.back();
    QCOMPARE(tune.name, QStringLiteral("web.wav"));
    QCOMPARE(report.layers.at(tune.layer).kind, MediaLayers::Kind::Kit);
    QVERIFY(tune.replaces.isEmpty());
    QVERIFY(report.missingNames.contains(QStringLiteral("cat.wav")));
    QVERIFY(!report.missingNames.contains(QStringLiteral("web.wav")));
}

QTEST_GUILESS_MAIN(TestMediaCheck)
#include "tst_mediacheck.moc"
