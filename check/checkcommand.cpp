// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/checkcommand.h"

#include "check/displayscreen.h"
#include "check/mediacheck.h"
#include "check/nearestname.h"
#include "core/medialayers.h"
#include "core/mediapath.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

// Text with file names as the terminal may show it: control and format
// characters (a key's file such as Escape's, or any name in the folder) are
// written as \xNN or \uNNNN, so no name can move the cursor, change the
// terminal's settings or turn the line around.
QString shown(const QString &text)
{
    QString result;
    for (const QChar character : text) {
        const QChar::Category category = character.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            result += character.unicode() <= 0xFF
                ? QStringLiteral("\\x%1").arg(character.unicode(), 2, 16, QLatin1Char('0'))
                : QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
        else
            result += character;
    }
    return result;
}

QString layerLabel(MediaLayers::Kind kind)
{
    switch (kind) {
    case MediaLayers::Kind::Parents:
        return CheckCommand::tr("parents' folder");
    case MediaLayers::Kind::Household:
        return CheckCommand::tr("household folder");
    case MediaLayers::Kind::Kit:
        break;
    }
    return CheckCommand::tr("kit");
}

} // namespace

int CheckCommand::run(const QString &folder)
{
    MediaLayers layers = MediaLayers::fromEnvironment(programFolder());
    QString given;
    if (!folder.isEmpty()) {
        if (!QFileInfo(folder).isDir()) {
            std::fputs(qPrintable(tr("purzelbunt: --check: %1 is no folder\n").arg(shown(folder))), stderr);
            return 2;
        }
        // Named in full in the report, whatever the working folder.
        given = QDir(folder).absolutePath();
        if (!given.endsWith(QLatin1Char('/')))
            given += QLatin1Char('/');
        layers = layers.withParentsFolder(given);
    }
    const std::optional<QSize> display = DisplayScreen::size();
    const QSize screen = display.value_or(MediaCheck::CommonScreen);
    const CheckReport report = MediaCheck::run(layers, screen);
    std::fputs(format(report, given, screen, display.has_value()).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return report.anyFailure() ? 1 : 0;
}

QString CheckCommand::format(const CheckReport &report, const QString &givenFolder, const QSize &screen,
                             bool screenFromDisplay)
{
    QString text = tr("Media check of what the child gets. Each name is looked up in these folders; "
                      "the first that holds it wins:\n");
    for (qsizetype i = 0; i < report.layers.size(); ++i) {
        const MediaLayers::Layer &layer = report.layers.at(i);
        const QString folder = shown(layer.folder);
        QString state;
        if (layer.kind == MediaLayers::Kind::Parents && layer.folder == givenFolder)
            state = tr("given to the check, in the place of the parents' folder");
        else if (!report.layerExists.value(i) && layer.kind == MediaLayers::Kind::Parents)
            state = tr("does not exist; make it with: mkdir -p %1 and copy the family's pictures and sounds into it")
                        .arg(NearestName::shellQuoted(layer.folder));
        else if (!report.layerExists.value(i))
            state = tr("does not exist");
        text += state.isEmpty() ? tr("  %1: %2\n").arg(layerLabel(layer.kind), folder)
                                : tr("  %1: %2 (%3)\n").arg(layerLabel(layer.kind), folder, state);
    }
    if (report.asRoot)
        text += tr("Checked as root, who may read every file: check as the child's account "
                   "to see the files it cannot read.\n");
    text += (screenFromDisplay ? tr("Pictures are measured against the display's screen of %1 x %2.\n")
                               : tr("Pictures are measured against a common screen of %1 x %2.\n"))
                .arg(screen.width()).arg(screen.height());
    text += QLatin1Char('\n');

    QStringList sources;
    for (const CheckedFile &file : report.files)
        sources << (file.layer >= 0 ? layerLabel(report.layers.at(file.layer).kind) : QString());
    qsizetype nameWidth = 0;
    qsizetype usedByWidth = 0;
    qsizetype sourceWidth = 0;
    for (qsizetype i = 0; i < report.files.size(); ++i) {
        nameWidth = std::max(nameWidth, shown(report.files.at(i).name).size());
        usedByWidth = std::max(usedByWidth, report.files.at(i).usedBy.size());
        sourceWidth = std::max(sourceWidth, sources.at(i).size());
    }
    int failures = 0;
    for (qsizetype i = 0; i < report.files.size(); ++i) {
        const CheckedFile &file = report.files.at(i);
        const QString outcome = file.outcome.ok ? tr("ok: %1").arg(file.outcome.text) : file.outcome.text;
        if (!file.outcome.ok)
            ++failures;
        text += QStringLiteral("%1  %2  %3  %4\n")
                    .arg(shown(file.name), int(-nameWidth))
                    .arg(file.usedBy, int(-usedByWidth))
                    .arg(sources.at(i), int(-sourceWidth))
                    .arg(shown(outcome));
        if (!file.replaces.isEmpty())
            text += tr("    in place of %1\n").arg(shown(file.replaces));
        for (const QString &warning : file.outcome.warnings)
            text += tr("    warning: %1: %2\n").arg(shown(file.name), shown(warning));
    }
    if (report.files.isEmpty())
        text += tr("No file of the program's names is in these folders.\n");

    if (!report.warnings.isEmpty()) {
        text += QLatin1Char('\n');
        for (const QString &warning : report.warnings)
            text += tr("warning: %1\n").arg(shown(warning));
    }

    if (!report.misnamed.isEmpty()) {
        text += tr("\nNames to put right:\n");
        for (const QString &advice : report.misnamed)
            text += QStringLiteral("  %1\n").arg(shown(advice));
    }

    if (!report.unreachable.isEmpty()) {
        text += tr("\nNo key or name reaches these files:\n");
        for (const UnreachableFile &file : report.unreachable) {
            if (!file.hiddenBy.isEmpty())
                text += tr("  %1  (hidden: the program reads %2 instead)\n")
                            .arg(shown(file.name), shown(file.hiddenBy));
            else if (!file.nearest.isEmpty())
                text += tr("  %1  (would work as %2)\n").arg(shown(file.name), shown(file.nearest));
            else
                text += QStringLiteral("  %1\n").arg(shown(file.name));
        }
    }

    text += tr("\nKeys: %1 with a picture and a sound, %2 with a picture only, %3 with a sound only.\n")
                .arg(report.keysWithPictureAndSound).arg(report.keysWithPictureOnly).arg(report.keysWithSoundOnly);
    text += report.missingNames.isEmpty() ? tr("Every fixed name is there.\n")
                                          : tr("Missing: %1\n").arg(report.missingNames.join(QStringLiteral(", ")));
    text += failures == 0 ? tr("Every file loads.\n")
                          : tr("%1 of %2 files would fail for the child.\n").arg(failures).arg(report.files.size());
    return text;
}
