// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/mediacheck.h"

#include "check/filecheck.h"
#include "check/nearestname.h"
#include "core/codepage1252.h"
#include "core/keycommand.h"
#include "core/medianames.h"
#include "core/medialayers.h"
#include "core/mediapath.h"
#include "core/regionsounds.h"
#include "core/resolvekey.h"

#include <QFile>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <optional>
#include <cerrno>
#include <dirent.h>
#include <span>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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

enum class Reader { None, ShownPicture, ColouringPage, Sound, WebPage };

// The files of a check of the layers, each read once whatever number of names
// reach it.
class Collector {
public:
    explicit Collector(const MediaLayers &layers) : layers(layers) {}

    const MediaLayers layers;
    CheckReport report;
    // Every name the program reads, in the order of the report.
    QStringList readNames;

    // The file the program reads for `name`, and the one of a lower layer it
    // takes the place of.
    struct Found {
        MediaLayers::Match match;
        QString replaces;
    };

    Found lookUp(const QString &name) const
    {
        Found found {layers.find(name), {}};
        if (found.match.layer < 0)
            return found;
        for (qsizetype i = found.match.layer + 1; i < layers.layers().size() && found.replaces.isEmpty(); ++i)
            found.replaces = mediaPathIn(layers.layers().at(i).folder, name);
        return found;
    }

    // Adds the file found (none: nothing) read by `usedBy` through `reader`;
    // checked by checkAll().
    void add(const Found &found, const QString &usedBy, Reader reader)
    {
        const QString &path = found.match.path;
        if (path.isEmpty())
            return;
        if (const auto known = m_index.constFind(path); known != m_index.cend()) {
            report.files[*known].usedBy += QStringLiteral(", ") + usedBy;
            return;
        }
        m_index.insert(path, report.files.size());
        report.files.append({nameOf(path), usedBy, {}, found.match.layer, found.replaces});
        m_pending.append({path, reader});
    }

    // Adds the file of the fixed name `name`, or counts it missing.
    void addFixed(const QString &name, const QString &usedBy, Reader reader)
    {
        readNames << name;
        const Found found = lookUp(name);
        if (found.match.path.isEmpty())
            report.missingNames << name;
        add(found, usedBy, reader);
    }

    bool contains(const QString &path) const { return m_index.contains(path); }

    CheckedFile *find(const QString &path)
    {
        const auto found = m_index.constFind(path);
        return found == m_index.cend() ? nullptr : &report.files[*found];
    }

    // Reads every file added. Pictures decode on several cores, each in a JpegPicture
    // or bitmap of its own; sounds are opened on this thread, since libsndfile
    // keeps the error of a failed open in one global. Pictures are measured
    // against `screen`.
    void checkAll(const QSize &screen)
    {
        for (qsizetype i = 0; i < m_pending.size(); ++i) {
            if (::access(QFile::encodeName(m_pending.at(i).path).constData(), R_OK) != 0 && errno == EACCES) {
                report.files[i].outcome = FileCheck::unreadable(m_pending.at(i).path);
                m_pending[i].reader = Reader::None;
            }
        }
        std::atomic<qsizetype> next = 0;
        const auto decodePictures = [&] {
            for (qsizetype i = next++; i < m_pending.size(); i = next++) {
                const Pending &pending = m_pending.at(i);
                if (pending.reader == Reader::ShownPicture)
                    report.files[i].outcome = FileCheck::shownPicture(pending.path, screen);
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
        }
    }

private:
    struct Pending {
        QString path;
        Reader reader;
    };
    QHash<QString, qsizetype> m_index; // full path -> into report.files
    QList<Pending> m_pending; // in the order of report.files
};

// A typed character and the files its key reaches in the layers.
struct Key {
    quint8 code;
    KeyCommand command;
    Collector::Found picture;
    Collector::Found sound;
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
        Key key {quint8(code), command, files.lookUp(command.pictureName), files.lookUp(command.soundName)};
        for (const QString &path : {key.picture.match.path, key.sound.match.path}) {
            if (!path.isEmpty())
                labelsOf[path] << MediaCheck::keyLabel(key.code);
        }
        keys << key;
    }
    for (const Key &key : keys) {
        for (const auto &[found, reader] : {std::pair {key.picture, Reader::ShownPicture},
                                            std::pair {key.sound, Reader::Sound}}) {
            if (!found.match.path.isEmpty() && !files.contains(found.match.path))
                files.add(found, MediaCheck::tr("key %1").arg(labelsOf.value(found.match.path).join(u' ')), reader);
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
        const QString &picture = key.picture.match.path;
        const QString &sound = key.sound.match.path;
        if (picture.isEmpty() == sound.isEmpty())
            continue;
        const QString present = nameOf(picture.isEmpty() ? sound : picture);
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
        report.warnings << (named->sound.match.path.isEmpty()
                                ? MediaCheck::tr("key %1: %2 has no sound (%3)")
                                      .arg(labels.join(u' '), present, named->command.soundName)
                                : MediaCheck::tr("key %1: %2 has no picture (%3)")
                                      .arg(labels.join(u' '), present, named->command.pictureName));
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
        const auto has = [](const Key &key) {
            return !key.picture.match.path.isEmpty() || !key.sound.match.path.isEmpty();
        };
        const bool lowerHas = has(lower);
        const bool upperHas = has(*upper);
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
        const bool picture = !key.picture.match.path.isEmpty();
        const bool sound = !key.sound.match.path.isEmpty();
        if (picture && sound)
            ++report.keysWithPictureAndSound;
        else if (picture)
            ++report.keysWithPictureOnly;
        else if (sound)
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

void addAnimationWindow(Collector &files)
{
    files.addFixed(MediaNames::animationPage(), MediaCheck::tr("animation window"), Reader::WebPage);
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
            CheckedFile *file = files.find(files.layers.find(name).path);
            if (!file || !file->outcome.ok)
                continue;
            const QSize size = file->outcome.size;
            if ((size.width() < extent.width() || size.height() < extent.height())
                && !file->outcome.warnings.contains(warning))
                file->outcome.warnings << warning;
        }
    }
}

// `bytes` as a word of a bash command: $'...' with every byte that is not
// printable ASCII as \xNN.
QString bashBytes(const QByteArray &bytes)
{
    QString text = QStringLiteral("$'");
    for (const char byte : bytes) {
        const auto code = uchar(byte);
        if (code < 0x20 || code >= 0x7F || byte == '\'' || byte == '\\')
            text += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(byte);
    }
    return text + QLatin1Char('\'');
}

// What a parent should do about a name of another system's making, or an
// empty string for a name that is fine.
QString litterAdvice(const QString &name)
{
    static const QStringList litter = {".DS_Store", ".AppleDouble", ".Spotlight-V100", ".Trashes", ".fseventsd",
                                       "__MACOSX", "Thumbs.db", "ehthumbs.db", "desktop.ini", "$RECYCLE.BIN",
                                       "System Volume Information"};
    if (litter.contains(name, Qt::CaseInsensitive) || name.startsWith(QLatin1String("._")))
        return MediaCheck::tr("%1: left behind by macOS or Windows, no picture or sound: it can be deleted")
            .arg(name);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString stem = name.left(dot);
        if (NearestName::isMediaName(stem) && NearestName::isMediaName(name))
            return MediaCheck::tr("%1: the extension is there twice (a file manager that hides extensions): "
                                  "rename it to %2")
                .arg(name, stem);
    }
    return {};
}

QString specialKind(const struct stat &status, bool exists)
{
    if (!exists)
        return MediaCheck::tr("a link to nothing");
    if (S_ISDIR(status.st_mode))
        return MediaCheck::tr("a folder");
    if (S_ISFIFO(status.st_mode))
        return MediaCheck::tr("a FIFO");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return MediaCheck::tr("a device");
    if (S_ISSOCK(status.st_mode))
        return MediaCheck::tr("a socket");
    return MediaCheck::tr("no regular file");
}

// The entries of the layers above the kit that the child does not get: special
// files (failures), names to put right, files that nothing reaches or that a
// file found first hides. The kit is the program's own and is not listed.
void listOthers(Collector &files)
{
    const QList<MediaLayers::Layer> &layers = files.layers.layers();
    for (qsizetype layer = 0; layer < layers.size(); ++layer) {
        if (layers.at(layer).kind == MediaLayers::Kind::Kit)
            continue;
        const QString folder = layers.at(layer).folder;
        // The entries of this layer that a name of the program answers.
        QHash<QString, QString> answered; // path -> the name
        for (const QString &name : std::as_const(files.readNames)) {
            const QString path = mediaPathIn(folder, name);
            if (!path.isEmpty() && !answered.contains(path))
                answered.insert(path, name);
        }
        DIR *dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir)
            continue;
        QList<QByteArray> entries;
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                entries << name;
        }
        ::closedir(dir);
        std::sort(entries.begin(), entries.end());

        for (const QByteArray &entry : std::as_const(entries)) {
            const std::optional<QString> name = entryName(entry);
            if (!name) {
                const QString guess = QString::fromLatin1(entry);
                files.report.misnamed << MediaCheck::tr("%1 in %2: the name is not valid UTF-8, so no key reaches it: "
                                                        "rename it, for example: mv %3 %4")
                                             .arg(guess, folder, bashBytes(entry), NearestName::shellQuoted(guess));
                continue;
            }
            const QString path = folder + *name;
            if (files.contains(path))
                continue;
            if (const QString advice = litterAdvice(*name); !advice.isEmpty()) {
                files.report.misnamed << advice;
                continue;
            }
            struct stat status {};
            const bool exists = ::stat(QFile::encodeName(path).constData(), &status) == 0;
            if (!exists || !S_ISREG(status.st_mode)) {
                if (!NearestName::isMediaName(*name))
                    continue;
                FileOutcome outcome;
                outcome.ok = false;
                outcome.text = MediaCheck::tr("passed over: %1, not a regular file").arg(specialKind(status, exists));
                files.report.files.append({*name, MediaCheck::tr("no key"), outcome, layer, {}});
                continue;
            }
            if (const auto hidden = answered.constFind(path); hidden != answered.cend()) {
                files.report.unreachable.append({*name, {}, files.layers.find(*hidden).path});
                continue;
            }
            if (NearestName::isMediaName(*name))
                files.report.unreachable.append({*name, NearestName::find(*name, files.readNames), {}});
        }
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

CheckReport MediaCheck::run(const MediaLayers &layers, const QSize &screen)
{
    Collector files(layers);
    files.report.layers = layers.layers();
    for (const MediaLayers::Layer &layer : layers.layers()) {
        struct stat status {};
        files.report.layerExists << (::stat(QFile::encodeName(layer.folder).constData(), &status) == 0
                                     && S_ISDIR(status.st_mode));
    }
    files.report.asRoot = ::geteuid() == 0;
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
    listOthers(files);
    return files.report;
}
