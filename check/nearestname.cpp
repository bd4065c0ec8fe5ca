// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/nearestname.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

enum class Kind { None, Picture, Sound, WebPage };

// The stem keeps its letter case, which find() needs to prefer an exact match; only the extension
// is lowered.
struct Split {
    QString stem;
    QString extension; // lower case, without the dot
};

// Cuts at the last dot, so "a.b.png" gives "a.b" and "png". With no dot, or only a leading one as
// in ".png", the whole name is the stem and the extension is empty, which kindOf() maps to None.
Split split(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {name, QString()};
    return {name.left(dot), name.mid(dot + 1).toLower()};
}

// Expects the extension in lower case, as split() delivers it, since the lists are compared
// exactly.
Kind kindOf(const QString &extension)
{
    static const QStringList pictures = {"jpg", "jpeg", "jpe", "jfif", "bmp", "dib", "png", "gif",
                                         "tif", "tiff", "webp", "svg", "ico", "heic", "avif"};
    static const QStringList sounds = {"wav", "wave", "mp3", "ogg", "oga", "opus", "flac", "m4a",
                                       "aac", "wma", "aif", "aiff", "mid", "midi"};
    static const QStringList webPages = {"htm", "html", "xhtml"};
    if (pictures.contains(extension))
        return Kind::Picture;
    if (sounds.contains(extension))
        return Kind::Sound;
    if (webPages.contains(extension))
        return Kind::WebPage;
    return Kind::None;
}

// The format a file of this extension holds, as far as the program tells them apart.
QString formatOf(const QString &extension)
{
    // Spellings of one format share one answer, so that find() can tell a mere renaming from a
    // conversion. An extension not listed here stands for itself.
    if (extension == u"jpg" || extension == u"jpeg" || extension == u"jpe" || extension == u"jfif")
        return QStringLiteral("JPEG");
    if (extension == u"bmp" || extension == u"dib")
        return NearestName::tr("a Windows bitmap");
    if (extension == u"wav" || extension == u"wave")
        return QStringLiteral("WAVE");
    if (extension == u"htm" || extension == u"html")
        return QStringLiteral("HTML");
    return extension;
}

// Edit distance: the fewest letters to insert, delete or replace to turn `a` into `b`. One row of
// the table is enough, as each row depends only on the one before; "horn" to "horns" gives 1.
int distance(const QString &a, const QString &b)
{
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value one column to the left, which the inner loop has already
        // overwritten in `row`.
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1,
                                       diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

QString NearestName::shellQuoted(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._+/-]+$"));
    if (plain.match(name).hasMatch())
        return name;
    // Nothing can be escaped within single quotes, so each quote in the name closes the string,
    // adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
    return QLatin1Char('\'') + QString(name).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

bool NearestName::isMediaName(const QString &fileName)
{
    return kindOf(split(fileName).extension) != Kind::None;
}

QString NearestName::find(const QString &fileName, const QStringList &readNames)
{
    const Split file = split(fileName);
    const Kind kind = kindOf(file.extension);
    if (kind == Kind::None)
        return {};
    const QString stem = file.stem.toLower();

    // Two letters apart at most; among equals, a name in the file's own letter case.
    QString best;
    // One above the highest score a near name can reach, 2 * 2 + 1 = 5.
    int bestScore = 2 * 3;
    for (const QString &name : readNames) {
        const Split read = split(name);
        if (kindOf(read.extension) != kind)
            continue;
        const QString readStem = read.stem.toLower();
        const int d = distance(stem, readStem);
        // Names of one or two letters must match exactly, because two edits turn any of them into
        // any other.
        const bool near = d == 0 || (stem.size() > 2 && readStem.size() > 2 && d <= 2);
        // An exact stem scores 0, one differing only in case 1, one edit 3, two edits 5.
        const int score = 2 * d + (read.stem == file.stem ? 0 : 1);
        // The strict comparison keeps the earlier of `readNames` on a tie.
        if (near && score < bestScore) {
            best = name;
            bestScore = score;
        }
    }
    if (best.isEmpty())
        return {};
    const QString wanted = formatOf(split(best).extension);
    if (formatOf(file.extension) == wanted)
        return best;
    if (kind == Kind::Sound) {
        // libsndfile reads these whatever the name says.
        static const QStringList played = {"mp3", "ogg", "oga", "opus", "flac"};
        if (played.contains(file.extension))
            return tr("%1, renamed: it plays as it is").arg(best);
        // The arg() call with several strings fills all places in one pass, so a "%1" within a
        // file name stays as it is.
        return tr("%1, converted to WAVE: ffmpeg -i %2 %3")
            .arg(best, shellQuoted(fileName), shellQuoted(best));
    }
    return tr("%1, converted to %2").arg(best, wanted);
}
