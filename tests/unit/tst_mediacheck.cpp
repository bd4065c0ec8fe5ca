// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/mediacheck.h"
#include "core/medialayers.h"
#include "core/mediapath.h"

#include "tonefile.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Runs MediaCheck::run() on small folder trees and inspects the CheckReport it returns. Each test
// builds its own temporary folders, fills them with short tones through ToneFile and passes them
// as explicit layers, so the result does not depend on media installed on the machine.
class TestMediaCheck : public QObject {
    Q_OBJECT

private slots:
    void checksTheGivenFolderOnly();
    void fileOfALowerLayerHidden();
    void fileTheAccountCannotRead();
};

// The check reads the layers it is given: a folder in the parents' place over
// a kit, and leaves the windows' program folder as it was.
void TestMediaCheck::checksTheGivenFolderOnly()
{
    QTemporaryDir programDir;
    QTemporaryDir kitDir;
    QTemporaryDir checkedDir;
    QVERIFY(programDir.isValid() && kitDir.isValid() && checkedDir.isValid());
    // This file lies in no layer handed to the check. If the check looked in the program folder,
    // cat.wav would not be among the missing names below.
    QVERIFY(ToneFile::write(programDir.filePath(QStringLiteral("cat.wav")), {{440, 0.5}}));
    QVERIFY(ToneFile::write(kitDir.filePath(QStringLiteral("web.wav")), {{440, 0.5}}));
    QVERIFY(ToneFile::write(kitDir.filePath(QStringLiteral("smiley.wav")), {{440, 0.5}}));
    // Spelt unlike the kit's smiley.wav on purpose: the file must still take its place, and the
    // report must keep the spelling found on disk.
    QVERIFY(ToneFile::write(checkedDir.filePath(QStringLiteral("Smiley.WAV")), {{440, 0.5}}));
    setProgramFolder(programDir.path());
    // The program folder outlives this test. The guard also runs when a failing QVERIFY or
    // QCOMPARE returns early, so the next test does not inherit a deleted folder.
    const auto restore = qScopeGuard([] { setProgramFolder(QString()); });
    // QTemporaryDir::path() ends without a slash, so one is added for the kit's folder.
    const MediaLayers layers = MediaLayers::fromValues(std::nullopt, std::nullopt, QByteArrayLiteral("/nonexistent"),
                                                       kitDir.path() + QLatin1Char('/'))
                                   .withParentsFolder(checkedDir.path());

    const CheckReport report = MediaCheck::run(layers, MediaCheck::CommonScreen);

    QCOMPARE(programFolder(), programDir.path() + QLatin1Char('/'));
    // Three files lie in the two layers but only two are in use: the kit's smiley.wav appears just
    // as the one replaced. The check also guards front() and back(), which need a list that is not
    // empty.
    QCOMPARE(report.files.size(), 2);
    const CheckedFile &smiley = report.files.front();
    QCOMPARE(smiley.name, QStringLiteral("Smiley.WAV"));
    QCOMPARE(smiley.usedBy, QStringLiteral("space key"));
    // A file holds the index of its layer in report.layers, not the layer itself.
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

// A household folder's file that the parents' folder shadows is listed as
// hidden by it, not as a name that would work.
void TestMediaCheck::fileOfALowerLayerHidden()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const char *folder : {"home/purzelbunt", "share/purzelbunt", "kit"})
        QVERIFY(QDir(root.path()).mkpath(QLatin1String(folder)));
    // The two names differ only in case and so compete for the same name. The one under home wins
    // over the one under share.
    QVERIFY(ToneFile::write(root.filePath("home/purzelbunt/cat.wav"), {{440, 0.2}}));
    QVERIFY(ToneFile::write(root.filePath("share/purzelbunt/Cat.wav"), {{440, 0.2}}));
    // The values name the folders above purzelbunt, while the kit's folder is given directly and
    // with its closing slash.
    const MediaLayers layers = MediaLayers::fromValues(std::nullopt, QFile::encodeName(root.filePath("home")),
                                                       QFile::encodeName(root.filePath("share")), root.filePath("kit/"));

    const CheckReport report = MediaCheck::run(layers, MediaCheck::CommonScreen);

    QCOMPARE(report.unreachable.size(), 1);
    QCOMPARE(report.unreachable.front().name, QStringLiteral("Cat.wav"));
    QCOMPARE(report.unreachable.front().hiddenBy, root.filePath("home/purzelbunt/cat.wav"));
    QVERIFY(report.unreachable.front().nearest.isEmpty());
    // The parentheses keep the preprocessor from splitting the braced list at its commas into more
    // macro arguments.
    QCOMPARE(report.layerExists, (QList<bool>{true, true, true}));
}

// A file the account running the check cannot read fails, with how to give it
// read permission. Root reads every file: there the check only says it runs as root.
void TestMediaCheck::fileTheAccountCannotRead()
{
    // The effective user decides on file access. QSKIP leaves the function, so nothing below runs
    // as root.
    if (::geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir parents;
    QTemporaryDir kit;
    QVERIFY(parents.isValid() && kit.isValid());
    const QString path = parents.filePath(QStringLiteral("a.wav"));
    QVERIFY(ToneFile::write(path, {{440, 0.2}}));
    // Only the owner's write permission remains, so even the account that created the file cannot
    // open it for reading.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const MediaLayers layers = MediaLayers::fromValues(std::nullopt, std::nullopt, QByteArrayLiteral("/nonexistent"),
                                                       kit.path() + QLatin1Char('/'))
                                   .withParentsFolder(parents.path());

    const CheckReport report = MediaCheck::run(layers, MediaCheck::CommonScreen);

    QVERIFY(report.anyFailure());
    // a.wav is the only file in either folder, hence front(). The text is compared word for word,
    // so a change to the message has to be made here too.
    QCOMPARE(report.files.front().outcome.text,
             QStringLiteral("this account cannot read it: give it read permission, for example: chmod a+r %1").arg(path));
}

QTEST_GUILESS_MAIN(TestMediaCheck)
#include "tst_mediacheck.moc"
