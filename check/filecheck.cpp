// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/filecheck.h"

#include "check/nearestname.h"
#include "core/errorreport.h"
#include "core/jpegoptions.h"
#include "core/jpegpicture.h"
#include "core/mediafile.h"
#include "core/picture.h"
#include "core/programerror.h"
#include "sound/audiodevice.h"
#include "sound/wavestream.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <exception>
#include <jpeglib.h>
#include <jerror.h>

namespace {

// The first bytes of the file at `path`; fewer when it is shorter.
QByteArray head(const QString &path, qint64 count)
{
    QByteArray bytes(count, '\0');
    try {
        MediaFile file(path);
        qint64 got = 0;
        while (got < count) {
            const qint64 piece = file.read(bytes.data() + got, count - got);
            if (piece == 0)
                break;
            got += piece;
        }
        bytes.resize(got);
    } catch (const ProgramError &) {
        return {};
    }
    return bytes;
}

// The formats a parent may name a picture or sound file, by their first bytes.
struct Magic {
    qsizetype offset;
    QByteArrayView bytes;
    const char *format;
    // A sound that ffmpeg converts to WAVE.
    bool sound = false;
};

const Magic magics[] = {
    {0, QByteArrayView("\x89PNG", 4), QT_TRANSLATE_NOOP("FileCheck", "a PNG")},
    {0, "GIF8", QT_TRANSLATE_NOOP("FileCheck", "a GIF")},
    {0, "BM", QT_TRANSLATE_NOOP("FileCheck", "a Windows bitmap")},
    {8, "WEBP", QT_TRANSLATE_NOOP("FileCheck", "a WebP")},
    {0, QByteArrayView("II*\0", 4), QT_TRANSLATE_NOOP("FileCheck", "a TIFF")},
    {0, QByteArrayView("MM\0*", 4), QT_TRANSLATE_NOOP("FileCheck", "a TIFF")},
    {8, "heic", QT_TRANSLATE_NOOP("FileCheck", "a HEIC photo (as an iPhone takes them)")},
    {8, "heix", QT_TRANSLATE_NOOP("FileCheck", "a HEIC photo (as an iPhone takes them)")},
    {8, "mif1", QT_TRANSLATE_NOOP("FileCheck", "a HEIC photo (as an iPhone takes them)")},
    {8, "avif", QT_TRANSLATE_NOOP("FileCheck", "an AVIF")},
    {4, "ftyp", QT_TRANSLATE_NOOP("FileCheck", "an MPEG-4 file (M4A, AAC or video)"), true},
    {8, "WAVE", QT_TRANSLATE_NOOP("FileCheck", "a WAVE sound"), true},
    {0, "ID3", QT_TRANSLATE_NOOP("FileCheck", "an MP3"), true},
    {0, "OggS", QT_TRANSLATE_NOOP("FileCheck", "an Ogg sound"), true},
    {0, "fLaC", QT_TRANSLATE_NOOP("FileCheck", "a FLAC sound"), true},
    {0, QByteArrayView("\x30\x26\xB2\x75", 4), QT_TRANSLATE_NOOP("FileCheck", "a WMA sound"), true},
    {0, "MThd", QT_TRANSLATE_NOOP("FileCheck", "a MIDI file (notes, not a recording)")},
    {0, QByteArrayView("\xFF\xD8", 2), QT_TRANSLATE_NOOP("FileCheck", "a JPEG")},
    {0, "<", QT_TRANSLATE_NOOP("FileCheck", "a text or web page")},
};

// The format a file's first bytes tell ("a PNG"; an empty text when none),
// and whether it is a sound. The first match counts: the brands of an MPEG-4
// file come before its "ftyp".
struct Sniffed {
    QString format;
    bool sound = false;
};

Sniffed sniffedFormat(const QByteArray &bytes)
{
    for (const Magic &magic : magics) {
        if (QByteArrayView(bytes).sliced(std::min(magic.offset, bytes.size())).startsWith(magic.bytes))
            return {FileCheck::tr(magic.format), magic.sound};
    }
    // An MP3 without a tag starts with a frame's sync bits.
    if (bytes.size() > 1 && uchar(bytes[0]) == 0xFF && (uchar(bytes[1]) & 0xE0) == 0xE0)
        return {FileCheck::tr("an MP3"), true};
    return {};
}

// What libjpeg's message code `code` means for the file at `path`, in words.
QString jpegWords(const QString &path, int code)
{
    if (code == JERR_NO_SOI) {
        const QString format = sniffedFormat(head(path, 16)).format;
        return format.isEmpty() ? FileCheck::tr("not a JPEG file")
                                : FileCheck::tr("not a JPEG file: it is %1").arg(format);
    }
    if (code == JERR_IMAGE_TOO_BIG) {
        const QSize size = QImageReader(path).size();
        if (size.isValid())
            return FileCheck::tr("too large: %1 x %2").arg(size.width()).arg(size.height());
    }
    // libjpeg's own words for the code, its parameters left at 0.
    jpeg_decompress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors);
    errors.msg_code = code;
    char text[JMSG_LENGTH_MAX] = {};
    errors.format_message(reinterpret_cast<j_common_ptr>(&cinfo), text);
    return QString::fromLocal8Bit(text);
}

// The error box's text for an exception, with a JPEG error's meaning in words.
struct Explained {
    QString message;
    QString words;
};

Explained explained(const std::exception_ptr &error, const QString &path)
{
    try {
        std::rethrow_exception(error);
    } catch (const JpegError &e) {
        return {e.message(), jpegWords(path, e.code())};
    } catch (const ProgramError &e) {
        return {e.message(), {}};
    } catch (const std::exception &e) {
        return {QString::fromLocal8Bit(e.what()), {}};
    }
}

// The text of the error box the program shows for an exception.
QString errorBox(const std::exception_ptr &error, const QString &path)
{
    const Explained box = explained(error, path);
    const QString text = ErrorReport::text(box.message);
    return box.words.isEmpty() ? FileCheck::tr("error box \"%1\"").arg(text)
                               : FileCheck::tr("error box \"%1\": %2").arg(text, box.words);
}

FileOutcome failure(const QString &text)
{
    FileOutcome outcome;
    outcome.ok = false;
    outcome.text = text;
    return outcome;
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

FileOutcome FileCheck::shownPicture(const QString &path, const QSize &screen)
{
    Picture picture;
    try {
        picture = Picture::fromFile(path);
    } catch (const InvalidPictureError &) {
        const Explained why = explained(std::current_exception(), path);
        return failure(why.words.isEmpty() ? tr("shown empty (%1)").arg(why.message)
                                           : tr("shown empty (%1): %2").arg(why.message, why.words));
    } catch (...) {
        return failure(errorBox(std::current_exception(), path));
    }

    FileOutcome outcome;
    outcome.size = QSize(picture.width(), picture.height());
    // As the picture view fits a picture larger than the screen into it.
    const bool scaled = outcome.size.width() > screen.width() || outcome.size.height() > screen.height();
    const QSize shown = scaled ? outcome.size.scaled(screen, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
                               : outcome.size;
    if (JpegPicture *jpeg = picture.jpeg()) {
        JpegOptions options = JpegOptions::pictureView();
        if (scaled)
            options.targetSize = shown;
        try {
            jpeg->setOptions(options);
            jpeg->decode();
        } catch (...) {
            // The first repaint reports the failure; the rows before it stay.
            return failure(errorBox(std::current_exception(), path));
        }
        outcome.text = QStringLiteral("%1, %2").arg(sizeText(outcome.size),
            jpeg->isProgressive() ? tr("progressive") : tr("baseline"));
    } else {
        if (outcome.size.isEmpty())
            return failure(tr("shown empty (a bitmap of 0 x 0)"));
        outcome.text = sizeText(outcome.size);
    }
    if (scaled)
        outcome.text = tr("%1, shown at %2 to fit the screen").arg(outcome.text, sizeText(shown));
    return outcome;
}

FileOutcome FileCheck::colouringPage(const QString &path)
{
    Picture picture;
    try {
        picture = Picture::fromFile(path);
    } catch (...) {
        return failure(errorBox(std::current_exception(), path));
    }
    const QImage &page = picture.bitmap();
    if (page.isNull())
        return failure(tr("shown empty (a bitmap of 0 x 0)"));

    FileOutcome outcome;
    outcome.size = page.size();
    outcome.text = sizeText(outcome.size);
    // The bitmap decoder gives Format_RGB32 (an icon-like bitmap with alpha
    // never reaches a page: page files have no alpha channel).
    const QImage rgb = page.format() == QImage::Format_RGB32 ? page : page.convertToFormat(QImage::Format_RGB32);
    qint64 grey = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = line[x] & 0xFFFFFFu;
            if (colour != 0 && colour != 0xFFFFFFu)
                ++grey;
        }
    }
    if (grey > 0)
        outcome.warnings << tr("%1 pixels are neither black nor white: a fill stops at them and leaves specks")
                                .arg(grey);
    if (page.width() > PageSide || page.height() > PageSide)
        outcome.warnings << tr("larger than the page area of %1 x %1: the book shows only its top left part")
                                .arg(PageSide);
    return outcome;
}

FileOutcome FileCheck::sound(const QString &path)
{
    // The conversion is tried to the format the player asks its device for.
    SDL_AudioSpec device {};
    device.freq = AudioDevice::RequestedRate;
    device.format = AudioDevice::RequestedFormat;
    device.channels = Uint8(AudioDevice::RequestedChannels);
    WaveStream stream;
    const int code = stream.open(path);
    if (code != 0 || !stream.convertTo(device)) {
        const QString text = stream.errorText().isEmpty() ? QStringLiteral("Unbekannter Fehler-Code")
                                                          : stream.errorText();
        const QString box = tr("error box \"%1\"").arg(ErrorReport::text(text));
        if (code != SF_ERR_UNRECOGNISED_FORMAT)
            return failure(box);
        const Sniffed sniffed = sniffedFormat(head(path, 16));
        if (sniffed.format.isEmpty())
            return failure(box);
        if (!sniffed.sound)
            return failure(tr("%1: it is %2, not a sound").arg(box, sniffed.format));
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const QString original = name.left(name.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".original");
        return failure(tr("%1: it is %2, which the program cannot play; convert it, for example: "
                          "mv %3 %4 && ffmpeg -i %4 %3")
                           .arg(box, sniffed.format, NearestName::shellQuoted(name),
                                NearestName::shellQuoted(original)));
    }
    const SF_INFO &info = stream.info();
    if (info.frames <= 0 || info.samplerate <= 0)
        return failure(tr("silent (no sound in the file)"));
    FileOutcome outcome;
    const double seconds = double(info.frames) / info.samplerate;
    const QString length = QString::number(seconds, 'f', 1);
    const QString format = soundFormat(info.format);
    outcome.text = format.isEmpty() ? tr("%1 s").arg(length) : tr("%1 s, %2, which plays as it is").arg(length, format);
    if (seconds > 60)
        outcome.warnings << tr("longer than a minute (%1 s): the child hears it to its end unless another key "
                               "cuts it off")
                                .arg(length);
    return outcome;
}

QString FileCheck::soundFormat(int format)
{
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
        return {};
    case SF_FORMAT_MPEG:
        return tr("an MP3 file");
    case SF_FORMAT_FLAC:
        return tr("a FLAC file");
    case SF_FORMAT_OGG:
        return (format & SF_FORMAT_SUBMASK) == SF_FORMAT_OPUS ? tr("an Ogg Opus file") : tr("an Ogg Vorbis file");
    default:
        break;
    }
    SF_FORMAT_INFO formatInfo {};
    formatInfo.format = format & SF_FORMAT_TYPEMASK;
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &formatInfo, sizeof(formatInfo)) == 0 && formatInfo.name)
        return tr("a file of the format %1").arg(QString::fromUtf8(formatInfo.name));
    return tr("a file of another format");
}

FileOutcome FileCheck::webPage(const QString &path)
{
    try {
        const MediaFile file(path);
        FileOutcome outcome;
        outcome.text = tr("%1 bytes").arg(file.size());
        return outcome;
    } catch (const ProgramError &e) {
        return failure(tr("not shown: %1").arg(e.message()));
    }
}

FileOutcome FileCheck::unreadable(const QString &path)
{
    return failure(tr("this account cannot read it: give it read permission, for example: chmod a+r %1")
                       .arg(NearestName::shellQuoted(path)));
}
