// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/checkcommand.h"

#include "check/displayscreen.h"
#include "check/mediacheck.h"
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

} // namespace

int CheckCommand::run(const QString &folder)
{
    QString path = folder.isEmpty() ? programFolder() : folder;
    if (!QFileInfo(path).isDir()) {
        const QString error = tr("%1 is no folder").arg(shown(path));
        std::fprintf(stderr, "purzelbunt: --check: %s\n", error.toLocal8Bit().constData());
        return 2;
    }
    // Named in full in the report, whatever the working folder.
    path = QDir(path).absolutePath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    const std::optional<QSize> display = DisplayScreen::size();
    const QSize screen = display.value_or(MediaCheck::CommonScreen);
    const CheckReport report = MediaCheck::run(path, screen);
    std::fputs(format(report, path, screen, display.has_value()).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return report.anyFailure() ? 1 : 0;
}

QString CheckCommand::format(const CheckReport &report, const QString &folder, const QSize &screen,
                             bool screenFromDisplay)
{
    QString text = tr("Media check of %1\nPictures are measured against %2 of %3 x %4.\n\n")
                       .arg(shown(folder),
                            screenFromDisplay ? tr("the display's screen")
                                              : tr("a common screen"))
                       .arg(screen.width()).arg(screen.height());

    qsizetype nameWidth = 0;
    qsizetype usedByWidth = 0;
    for (const CheckedFile &file : report.files) {
        nameWidth = std::max(nameWidth, shown(file.name).size());
        usedByWidth = std::max(usedByWidth, file.usedBy.size());
    }
    int failures = 0;
    for (const CheckedFile &file : report.files) {
        const QString outcome = file.outcome.ok ? tr("ok: ") + file.outcome.text : file.outcome.text;
        if (!file.outcome.ok)
            ++failures;
        text += QStringLiteral("%1  %2  %3\n").arg(shown(file.name), int(-nameWidth)).arg(file.usedBy, int(-usedByWidth)).arg(shown(outcome));
        for (const QString &warning : file.outcome.warnings)
            text += tr("    warning: %1: %2\n").arg(shown(file.name), shown(warning));
    }
    if (report.files.isEmpty())
        text += tr("No file of the program's names is in this folder.\n");

    if (!report.warnings.isEmpty()) {
        text += QStringLiteral("\n");
        for (const QString &warning : report.warnings)
            text += tr("warning: %1\n").arg(shown(warning));
    }

    if (!report.unreachable.isEmpty()) {
        text += tr("\nNo key or name reaches these files:\n");
        for (const UnreachableFile &file : report.unreachable) {
            text += QStringLiteral("  ") + shown(file.name);
            if (!file.nearest.isEmpty())
                text += tr("  (would work as %1)").arg(shown(file.nearest));
            text += QLatin1Char('\n');
        }
    }

    text += tr("\nKeys: %1 with a picture and a sound, %2 with a picture only, %3 with a sound only.\n")
                .arg(report.keysWithPictureAndSound).arg(report.keysWithPictureOnly).arg(report.keysWithSoundOnly);
    text += report.missingNames.isEmpty()
        ? tr("Every fixed name is there.\n")
        : tr("Missing: %1\n").arg(report.missingNames.join(QStringLiteral(", ")));
    text += failures == 0 ? tr("Every file loads.\n")
                          : tr("%1 of %2 files would fail for the child.\n").arg(failures).arg(report.files.size());
    return text;
}
