// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QProcess>
#include <QTest>

// Time of `purzelbunt --check` over the shipped kit, the whole program run
// included (start-up, every picture decoded, every sound opened): a parent
// waits for it at the terminal.
class BenchCheck : public QObject {
    Q_OBJECT

private slots:
    void wholeKit();
};

void BenchCheck::wholeKit()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    QBENCHMARK {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/purzelbunt"),
                      {QStringLiteral("--check"), QStringLiteral(MEDIA_DIR)});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
    }
}

QTEST_GUILESS_MAIN(BenchCheck)
#include "bench_check.moc"
