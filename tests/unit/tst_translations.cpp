// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The parents' texts in German: every text of the sources has a finished
// translation that keeps its placeholders and line breaks, and the program
// speaks German under a German locale and English otherwise.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void everySourceTextIsTranslated();
    void programSpeaksTheLocalesLanguage_data();
    void programSpeaksTheLocalesLanguage();
    void applicationTranslatesTheLocksNotice();
};

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// Streams through the .ts file's XML and returns one entry for each message whose translation
// still belongs to a text of the sources, in file order. A file that cannot be opened gives an
// empty list, which the caller has to tell apart from a file without faults.
QList<Message> readMessages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QString context;
    Message message;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            // A context's name comes before its messages in a .ts file, so the last name read
            // holds for each message until the next one replaces it.
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // A fresh value for each message, so that no source text or finished mark is left over
            // from the one before.
            message = Message {context, {}, {}, false};
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QStringView type = xml.attributes().value(QStringLiteral("type"));
            // Texts no longer in the sources stay in the file for the translators.
            if (type == u"vanished" || type == u"obsolete")
                continue;
            // lupdate marks a text it has just added with type="unfinished"; a finished
            // translation carries no type at all. The type is read before readElementText() moves
            // the reader on.
            message.finished = type.isEmpty();
            message.translation = xml.readElementText();
            messages << message;
        }
    }
    return messages;
}

// What a translation must keep of its source: the placeholders, and the line
// breaks that end it and the blank lines that begin it (the report's layout).
QString shape(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found << match.captured();
    // Sorted, because a translation may need its placeholders in another order: "%2 in %1" and
    // "%1: %2" both give the list %1, %2. A placeholder used twice stays in the list twice.
    found.sort();
    qsizetype leading = 0;
    while (leading < text.size() && text.at(leading) == u'\n')
        ++leading;
    qsizetype trailing = 0;
    // Breaks already counted as leading are left out, so a text of nothing but breaks is not
    // counted from both ends: "\n\n" has 2 leading and 0 trailing. The bound also keeps the index
    // from falling below zero.
    while (trailing < text.size() - leading && text.at(text.size() - 1 - trailing) == u'\n')
        ++trailing;
    return QStringLiteral("%1 leading %2 trailing %3").arg(found.join(u' ')).arg(leading).arg(trailing);
}

QProcessEnvironment localeEnvironment(const QString &lang)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each of these takes precedence over LANG when the language of messages is chosen; left over
    // from the session that runs the test, they would overrule the row's locale.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    // With neither display variable set, the program has to answer these options without the
    // display of the session that runs the test.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("LANG"), lang);
    return environment;
}

} // namespace

void TestTranslations::everySourceTextIsTranslated()
{
    // lupdate as the update target runs it, into a copy: a text new in the
    // sources that nobody has brought into the .ts file yet is caught too.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString ts = scratch.filePath(QStringLiteral("purzelbunt_de.ts"));
    QVERIFY(QFile::copy(QStringLiteral(TS_FILE), ts));
    // lupdate rewrites this file in place, and QFile::copy() hands on the permissions of the
    // original, which may be read-only.
    QFile::setPermissions(ts, QFile::ReadOwner | QFile::WriteOwner);
    QProcess lupdate;
    // The options are split at each blank, so no single option may contain one. The "@" makes
    // lupdate read the names of the sources from the list file.
    lupdate.start(QStringLiteral(LUPDATE), QStringList {QStringLiteral(LUPDATE_OPTIONS).split(u' ')}
                                               << QStringLiteral("@" SOURCES_LIST) << QStringLiteral("-ts") << ts);
    QVERIFY(lupdate.waitForFinished(60000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

    const QList<Message> messages = readMessages(ts);
    // Without this check an unreadable or empty file would pass, as the loop below would find
    // nothing to fault.
    QVERIFY(!messages.isEmpty());
    // Collected rather than checked one by one, so that a single run names every text that needs
    // work.
    QStringList faults;
    for (const Message &message : messages) {
        const QString where = message.context + QStringLiteral(": \"") + message.source + u'"';
        if (!message.finished || message.translation.isEmpty())
            faults << QStringLiteral("untranslated: ") + where;
        else if (shape(message.translation) != shape(message.source))
            faults << QStringLiteral("placeholders or line breaks differ: ") + where;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestTranslations::programSpeaksTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("arguments");
    // Also decides which stream is compared: standard output for 0, standard error for anything
    // else.
    QTest::addColumn<int>("exitCode");
    // The start of the output, as whole lines. An opening with one line break is compared with the
    // first two lines, one without with the first line only; whatever follows is free to change.
    QTest::addColumn<QString>("opening");

    const QStringList help {QStringLiteral("--help")};
    const QStringList unknown {QStringLiteral("--bogus")};
    const QStringList check {QStringLiteral("--check"), QStringLiteral("EMPTY")};
    const QStringList noFolder {QStringLiteral("--check"), QStringLiteral("EMPTY/none")};
    QTest::newRow("German help") << "de_DE.UTF-8" << help << 0
                                 << "Aufruf: purzelbunt [--lock | --check [ORDNER] | --help | --version]";
    QTest::newRow("German usage error") << "de_DE.UTF-8" << unknown << 2 << "purzelbunt: unbekannte Option --bogus";
    // The report's head: the folder given takes the parents' folder's place.
    QTest::newRow("German check")
        << "de_DE.UTF-8" << check << 0
        << "Medienprüfung dessen, was das Kind bekommt. Jeder Name wird in diesen Ordnern gesucht; "
           "der erste, der ihn enthält, gilt:\n"
           "  Elternordner: EMPTY/ (der Prüfung übergeben, anstelle des Elternordners)";
    QTest::newRow("German check of no folder")
        << "de_DE.UTF-8" << noFolder << 2 << "purzelbunt: --check: EMPTY/none ist kein Ordner";
    // Any language without a translation: the texts of the sources.
    QTest::newRow("C help") << "C.UTF-8" << help << 0
                            << "Usage: purzelbunt [--lock | --check [FOLDER] | --help | --version]";
    QTest::newRow("French usage error") << "fr_FR.UTF-8" << unknown << 2 << "purzelbunt: unknown option --bogus";
    QTest::newRow("English check")
        << "en_GB.UTF-8" << check << 0
        << "Media check of what the child gets. Each name is looked up in these folders; "
           "the first that holds it wins:\n"
           "  parents' folder: EMPTY/ (given to the check, in the place of the parents' folder)";
    QTest::newRow("English check of no folder")
        << "en_GB.UTF-8" << noFolder << 2 << "purzelbunt: --check: EMPTY/none is no folder";
}

void TestTranslations::programSpeaksTheLocalesLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, opening);
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // The rows are built before the folder exists, so its path goes in here, into arguments and
    // expected text alike. With the folder /tmp/x, "EMPTY/none" becomes "/tmp/x/none", which does
    // not exist.
    arguments.replaceInStrings(QStringLiteral("EMPTY"), empty.path());
    opening.replace(QStringLiteral("EMPTY"), empty.path());

    QProcess program;
    program.setProcessEnvironment(localeEnvironment(lang));
    program.start(QStringLiteral(PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QByteArray output = exitCode == 0 ? program.readAllStandardOutput() : program.readAllStandardError();
    // As many lines as the expected opening has.
    QCOMPARE(QString::fromUtf8(output).section(u'\n', 0, int(opening.count(u'\n'))), opening);
}

void TestTranslations::applicationTranslatesTheLocksNotice()
{
    // The windows' application object: the child lock's messages.
    qputenv("LANG", "de_DE.UTF-8");
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        qunsetenv(name);
    // Lets the application object start where there is no display. Like the locale variables, it
    // must be set before the constructor below runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "tst_translations";
    char *argv[] = {name, nullptr};
    Application application(argc, argv);
    // Context and source text together are the key of the lookup. Without a loaded translation
    // translate() returns the English text, and the comparison fails; %1 stays because nothing is
    // filled in.
    QCOMPARE(QCoreApplication::translate("ChildLock", "Child lock: to quit, type %1"),
             QStringLiteral("Kindersicherung: zum Beenden %1 tippen"));
}

// Creates no application object, which leaves applicationTranslatesTheLocksNotice() free to
// construct its own once the environment is set; there may be only one at a time.
QTEST_APPLESS_MAIN(TestTranslations)
#include "tst_translations.moc"
