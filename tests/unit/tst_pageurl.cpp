// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/pageurl.h"
#include "core/programerror.h"

#include "environmentoverride.h"
#include "nonregularfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>


// Which file the animation window hands the browser engine: the page looked
// up in the layers, and never a file the engine would block on.
class TestPageUrl : public QObject {
    Q_OBJECT

private slots:
    void page_data();
    void page();
};

// Entries are "<layer>:<kind>", the layer p (parents) or k (kit), the kind
// file, fifo, device or folder, all named purzel.htm.
void TestPageUrl::page_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("url"); // "p" or "k": that layer's purzel.htm; "error": FileOpenError

    QTest::newRow("kit") << QStringList{"k:file"} << "k";
    QTest::newRow("parents' page shadows the kit's") << QStringList{"p:file", "k:file"} << "p";
    QTest::newRow("nowhere: the kit's name for the engine to report") << QStringList{} << "k";
    QTest::newRow("a FIFO of the parents is passed over") << QStringList{"p:fifo", "k:file"} << "k";
    QTest::newRow("a FIFO in the kit") << QStringList{"k:fifo"} << "error";
    QTest::newRow("a device link in the kit") << QStringList{"k:device"} << "error";
    QTest::newRow("a folder in the kit") << QStringList{"k:folder"} << "error";
}

void TestPageUrl::page()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, url);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString parents = root.filePath("data/purzelbunt/");
    const QString kit = root.filePath("kit/");
    QVERIFY(QDir().mkpath(parents));
    QVERIFY(QDir().mkpath(kit));
    const EnvironmentOverride dataHome("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
    const EnvironmentOverride dataDirs("XDG_DATA_DIRS", QFile::encodeName(root.filePath("none")));
    for (const QString &entry : entries) {
        const QString path = (entry.startsWith(u'p') ? parents : kit) + QStringLiteral("purzel.htm");
        const QString kind = entry.mid(2);
        if (kind == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(makeNonRegularFile(path, kind));
        }
    }

    QString given;
    try {
        given = pageUrl(kit);
    } catch (const FileOpenError &) {
        given = QStringLiteral("error");
    }
    const QString expected = url == "error" ? url
                                            : QStringLiteral("file://") + (url == "p" ? parents : kit) + "purzel.htm";
    QCOMPARE(given, expected);
}

QTEST_GUILESS_MAIN(TestPageUrl)
#include "tst_pageurl.moc"
