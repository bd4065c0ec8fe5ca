// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/mediacheck.h"

#include "check/filecheck.h"
#include "check/nearestname.h"
#include "core/codepage1252.h"
#include "core/keycommand.h"
#include "core/medianames.h"
#include "core/mediapath.h"
#include "core/regionsounds.h"
#include "core/resolvekey.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The codes a keyboard types into the main window: the printable characters of
// the code page, Ctrl with a letter (Backspace and Enter among them) and Escape.
bool isTypeable(quint8 code)
{
    if (code >= 1 && code <= 27)
        return true;
    return code != 0 && CodePage1252::character(code).category() != QChar::Other_Control;
}

QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The pictures with click regions, by their key, and what their regions show.
struct RegionPicture {
    char key;
    const char *what;
};

const RegionPicture regionPictures[] = {
    {'I', QT_TRANSLATE_NOOP("MediaCheck", "instrument")},
    {'T', QT_TRANSLATE_NOOP("MediaCheck", "animal")},
    {'G', QT_TRANSLATE_NOOP("MediaCheck", "face")},
};

// The size a picture needs for every region to lie inside it.
QSize regionExtent(std::span<const SoundRegion> regions)
{
    QSize extent;
    for (const SoundRegion &region : regions)
        extent = extent.expandedTo(QSize(region.xBelow, region.yBelow));
    return extent;
}

enum class Reader { ShownPicture, ColouringPage, Sound, WebPage };

// The files of a check of one folder, each read once whatever number of names
// reach it.
class Collector {
public:
    // `folder` ends in '/'.
    explicit Collector(const QString &folder) : folder(folder) {}

    const QString folder;
    CheckReport report;
    QSet<QString> reachedNames;
    // Every name the program reads, in the order of the report.
    QStringList readNames;

    // Adds the file at `path` (empty: nothing) read by `usedBy` through `reader`;
    // checked by checkAll().
    void add(const QString &path, const QString &usedBy, Reader reader)
    {
        if (path.isEmpty())
            return;
        const QString name = nameOf(path);
        if (const auto found = m_index.constFind(name); found != m_index.cend()) {
            report.files[*found].usedBy += QStringLiteral(", ") + usedBy;
            return;
        }
        reachedNames.insert(name);
        m_index.insert(name, report.files.size());
        report.files.append({name, usedBy, {}});
        m_pending.append({path, reader});
    }

    // Adds the file of the fixed name `name` at `path` (empty: none, and `name` is
    // missing).
    void addFixed(const QString &name, const QString &path, const QString &usedBy, Reader reader)
    {
        readNames << name;
        if (path.isEmpty())
            report.missingNames << name;
        add(path, usedBy, reader);
    }

    // addFixed for a name looked up in the folder.
    void addFixed(const QString &name, const QString &usedBy, Reader reader)
    {
        addFixed(name, mediaPathIn(folder, name), usedBy, reader);
    }

    bool contains(const QString &path) const { return m_index.contains(nameOf(path)); }

    CheckedFile *find(const QString &path)
    {
        const auto found = m_index.constFind(nameOf(path));
        return found == m_index.cend() ? nullptr : &report.files[*found];
    }

    // Reads every file added. Pictures decode on several cores, each in a JpegPicture
    // or bitmap of its own; sounds are opened on this thread, since libsndfile
    // keeps the error of a failed open in one global. Pictures larger than
    // `screen` are warned about.
    void checkAll(const QSize &screen)
    {
        std::atomic<qsizetype> next = 0;
        const auto decodePictures = [&] {
            for (qsizetype i = next++; i < m_pending.size(); i = next++) {
                const Pending &pending = m_pending.at(i);
                if (pending.reader == Reader::ShownPicture)
                    report.files[i].outcome = FileCheck::shownPicture(pending.path);
                else if (pending.reader == Reader::ColouringPage)
                    report.files[i].outcome = FileCheck::colouringPage(pending.path);
            }
        };
        // At most four at a time: a picture may take up to a gigabyte to decode.
        const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
        std::vector<std::thread> helpers;
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back(decodePictures);
        decodePictures();
        for (std::thread &helper : helpers)
            helper.join();

        for (qsizetype i = 0; i < m_pending.size(); ++i) {
            const Pending &pending = m_pending.at(i);
            FileOutcome &outcome = report.files[i].outcome;
            if (pending.reader == Reader::Sound)
                outcome = FileCheck::sound(pending.path);
            else if (pending.reader == Reader::WebPage)
                outcome = FileCheck::webPage(pending.path);
            else if (pending.reader == Reader::ShownPicture && outcome.ok
                     && (outcome.size.width() > screen.width() || outcome.size.height() > screen.height()))
                outcome.warnings << MediaCheck::tr("larger than the screen (%1 x %2): the window reaches beyond its edges")
                                        .arg(screen.width()).arg(screen.height());
        }
    }

private:
    struct Pending {
        QString path;
        Reader reader;
    };
    QHash<QString, qsizetype> m_index;
    QList<Pending> m_pending; // in the order of report.files
};

// A typed character and the files its key reaches in the folder.
struct Key {
    quint8 code;
    KeyCommand command;
    QString picture;
    QString sound;
};

// The keys: each typed character's picture and sound, each file named after
// every key that reaches it. Returns the keys that name files.
QList<Key> addKeys(Collector &files)
{
    QList<Key> keys;
    QHash<QString, QStringList> labelsOf; // file name -> the keys that reach it
    for (int code = 1; code <= 255; ++code) {
        if (!isTypeable(quint8(code)) || code == ' ')
            continue;
        KeyCommand command = resolveKey(quint8(code), 0);
        if (command.pictureName.isEmpty())
            continue;
        files.readNames << command.pictureName << command.soundName;
        Key key {quint8(code), command, mediaPathIn(files.folder, command.pictureName),
                 mediaPathIn(files.folder, command.soundName)};
        for (const QString &path : {key.picture, key.sound}) {
            if (!path.isEmpty())
                labelsOf[nameOf(path)] << MediaCheck::keyLabel(key.code);
        }
        keys << key;
    }
    for (const Key &key : keys) {
        for (const auto &[path, reader] : {std::pair {key.picture, Reader::ShownPicture},
                                           std::pair {key.sound, Reader::Sound}}) {
            if (!path.isEmpty() && !files.contains(path))
                files.add(path, MediaCheck::tr("key ") + labelsOf.value(nameOf(path)).join(u' '), reader);
        }
    }
    return keys;
}

// A picture without a sound, or a sound without a picture: one warning per
// file, naming the missing file after the key typed in the file's own case.
void warnHalfKeys(CheckReport &report, const QList<Key> &keys)
{
    QStringList halfFiles;
    QHash<QString, QList<const Key *>> halfKeys;
    for (const Key &key : keys) {
        if (key.picture.isEmpty() == key.sound.isEmpty())
            continue;
        const QString present = nameOf(key.picture.isEmpty() ? key.sound : key.picture);
        if (!halfKeys.contains(present))
            halfFiles << present;
        halfKeys[present] << &key;
    }
    for (const QString &present : halfFiles) {
        const QList<const Key *> &group = halfKeys.value(present);
        const Key *named = group.front();
        QStringList labels;
        for (const Key *key : group) {
            labels << MediaCheck::keyLabel(key->code);
            if (present.startsWith(CodePage1252::character(key->code)))
                named = key;
        }
        const QString text = named->sound.isEmpty()
            ? MediaCheck::tr("%1 has no sound (%2)").arg(present, named->command.soundName)
            : MediaCheck::tr("%1 has no picture (%2)").arg(present, named->command.pictureName);
        report.warnings << MediaCheck::tr("key %1: %2").arg(labels.join(u' '), text);
    }
}

// Letters beyond A to Z match only in their own case.
void warnLetterCase(CheckReport &report, const QList<Key> &keys)
{
    for (const Key &lower : keys) {
        const QChar character = CodePage1252::character(lower.code);
        if (character.unicode() < 0x80 || !character.isLower())
            continue;
        const auto upperCode = CodePage1252::code(character.toUpper());
        if (!upperCode || *upperCode == lower.code)
            continue;
        const auto upper = std::find_if(keys.cbegin(), keys.cend(),
                                        [&](const Key &key) { return key.code == *upperCode; });
        if (upper == keys.cend())
            continue;
        const bool lowerHas = !lower.picture.isEmpty() || !lower.sound.isEmpty();
        const bool upperHas = !upper->picture.isEmpty() || !upper->sound.isEmpty();
        if (lowerHas == upperHas)
            continue;
        const Key &with = lowerHas ? lower : *upper;
        const Key &without = lowerHas ? *upper : lower;
        report.warnings << MediaCheck::tr("key %1 finds no file, key %2 does: beyond A to Z a name "
                                          "matches only in its own letter case (%3, %4)")
                               .arg(MediaCheck::keyLabel(without.code), MediaCheck::keyLabel(with.code),
                                    without.command.pictureName, without.command.soundName);
    }
}

void countKeys(CheckReport &report, const QList<Key> &keys)
{
    for (const Key &key : keys) {
        if (!key.picture.isEmpty() && !key.sound.isEmpty())
            ++report.keysWithPictureAndSound;
        else if (!key.picture.isEmpty())
            ++report.keysWithPictureOnly;
        else if (!key.sound.isEmpty())
            ++report.keysWithSoundOnly;
    }
}

void addSpaceKey(Collector &files)
{
    files.addFixed(MediaNames::smileyPicture(), MediaCheck::tr("space key"), Reader::ShownPicture);
    files.addFixed(MediaNames::smileySound(), MediaCheck::tr("space key"), Reader::Sound);
}

// The sounds of the region pictures, each name once.
void addRegionSounds(Collector &files)
{
    for (const RegionPicture &regionPicture : regionPictures) {
        const QString usedBy = MediaCheck::tr("%1 region (key %2)").arg(MediaCheck::tr(regionPicture.what),
                                                                       QString(QLatin1Char(regionPicture.key)));
        QStringList names;
        for (const SoundRegion &region : SoundRegions::of(quint8(regionPicture.key))) {
            const QString name = QString::fromLatin1(region.sound);
            if (names.contains(name))
                continue;
            names << name;
            files.addFixed(name, usedBy, Reader::Sound);
        }
    }
}

void addColouringPages(Collector &files)
{
    for (int page = 1; page <= MediaNames::pageCount; ++page)
        files.addFixed(MediaNames::colouringPage(page), MediaCheck::tr("colouring page %1").arg(page),
                       Reader::ColouringPage);
}

// The animation window: its page is taken by its exact name, not looked up.
void addAnimationWindow(Collector &files)
{
    const QString pagePath = files.folder + MediaNames::animationPage();
    files.addFixed(MediaNames::animationPage(), QFileInfo(pagePath).isFile() ? pagePath : QString(),
                   MediaCheck::tr("animation window"), Reader::WebPage);
    files.addFixed(MediaNames::animationTune(), MediaCheck::tr("animation window"), Reader::Sound);
}

// The region pictures must hold their click regions; called once the files are read.
void warnSmallRegionPictures(Collector &files)
{
    for (const RegionPicture &regionPicture : regionPictures) {
        const QSize extent = regionExtent(SoundRegions::of(quint8(regionPicture.key)));
        const QString warning = MediaCheck::tr("smaller than its %1 regions, which reach to %2 x %3: "
                                               "the parts outside cannot be pressed")
                                    .arg(MediaCheck::tr(regionPicture.what))
                                    .arg(extent.width()).arg(extent.height());
        for (const char key : {regionPicture.key, char(regionPicture.key - 'A' + 'a')}) {
            const QString name = resolveKey(quint8(key), 0).pictureName;
            CheckedFile *file = files.find(mediaPathIn(files.folder, name));
            if (!file || !file->outcome.ok)
                continue;
            const QSize size = file->outcome.size;
            if ((size.width() < extent.width() || size.height() < extent.height())
                && !file->outcome.warnings.contains(warning))
                file->outcome.warnings << warning;
        }
    }
}

// Media files of the folder that nothing reaches.
void listUnreachable(Collector &files)
{
    const QFileInfoList entries =
        QDir(files.folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (files.reachedNames.contains(name) || !NearestName::isMediaName(name))
            continue;
        files.report.unreachable.append({name, NearestName::find(name, files.readNames)});
    }
}

} // namespace

QString MediaCheck::keyLabel(quint8 code)
{
    switch (code) {
    case 8:
        return tr("Backspace");
    case 13:
        return tr("Enter");
    case 27:
        return tr("Escape");
    case 32:
        return tr("space");
    case 0xA0:
        return tr("no-break space");
    case 0xAD:
        return tr("soft hyphen");
    default:
        break;
    }
    if (code >= 1 && code <= 26)
        return tr("Ctrl+%1").arg(QChar(u'A' + code - 1));
    return QString(CodePage1252::character(code));
}

CheckReport MediaCheck::run(const QString &folder, const QSize &screen)
{
    Collector files(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    const QList<Key> keys = addKeys(files);
    warnHalfKeys(files.report, keys);
    warnLetterCase(files.report, keys);
    countKeys(files.report, keys);
    addSpaceKey(files);
    addRegionSounds(files);
    addColouringPages(files);
    addAnimationWindow(files);
    files.checkAll(screen);
    warnSmallRegionPictures(files);
    listUnreachable(files);
    return files.report;
}
