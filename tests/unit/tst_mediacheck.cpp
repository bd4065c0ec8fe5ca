// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/mediacheck.h"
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

// The check reads the folder it is given, never the program folder, which the
// windows go on reading from while it runs and afterwards.
void TestMediaCheck::checksTheGivenFolderOnly()
{
    QTemporaryDir programDir;
    QTemporaryDir checkedDir;
    QVERIFY(programDir.isValid() && checkedDir.isValid());
    QVERIFY(ToneFile::write(programDir.filePath(QStringLiteral("web.wav")), {{440, 0.5}}));
    QVERIFY(ToneFile::write(checkedDir.filePath(QStringLiteral("smiley.wav")), {{440, 0.5}}));
    setProgramFolder(programDir.path());
    const auto restore = qScopeGuard([] { setProgramFolder(QString()); });

    const CheckReport report = MediaCheck::run(checkedDir.path(), MediaCheck::CommonScreen);

    QCOMPARE(programFolder(), programDir.path() + QLatin1Char('/'));
    QCOMPARE(report.files.size(), 1);
    QCOMPARE(report.files.front().name, QStringLiteral("smiley.wav"));
    QCOMPARE(report.files.front().usedBy, QStringLiteral("space key"));
    QVERIFY2(report.files.front().outcome.ok, qPrintable(report.files.front().outcome.text));
    QVERIFY(report.missingNames.contains(QStringLiteral("web.wav")));
    QVERIFY(!report.missingNames.contains(QStringLiteral("smiley.wav")));
}

QTEST_GUILESS_MAIN(TestMediaCheck)
#include "tst_mediacheck.moc"
