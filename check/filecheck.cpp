// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/filecheck.h"

#include "core/errorreport.h"
#include "core/jpegoptions.h"
#include "core/jpegpicture.h"
#include "core/picture.h"
#include "core/programerror.h"
#include "sound/audiodevice.h"
#include "sound/wavestream.h"

#include <QFile>

#include <exception>

namespace {

// The text of the error box the program shows for an exception.
QString errorBox(const std::exception_ptr &error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const ProgramError &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    }
    return FileCheck::tr("error box \"%1\"").arg(ErrorReport::text(message));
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

FileOutcome FileCheck::shownPicture(const QString &path)
{
    Picture picture;
    try {
        picture = Picture::fromFile(path);
    } catch (const InvalidPictureError &e) {
        return failure(tr("shown empty (%1)").arg(e.message()));
    } catch (...) {
        return failure(errorBox(std::current_exception()));
    }

    FileOutcome outcome;
    outcome.size = QSize(picture.width(), picture.height());
    if (JpegPicture *jpeg = picture.jpeg()) {
        try {
            jpeg->setOptions(JpegOptions::pictureView());
            jpeg->decode();
        } catch (...) {
            // The first repaint reports the failure; the rows before it stay.
            return failure(errorBox(std::current_exception()));
        }
        outcome.text = QStringLiteral("%1, %2").arg(sizeText(outcome.size),
            jpeg->isProgressive() ? tr("progressive") : tr("baseline"));
        return outcome;
    }
    if (outcome.size.isEmpty())
        return failure(tr("shown empty (a bitmap of 0 x 0)"));
    outcome.text = sizeText(outcome.size);
    return outcome;
}

FileOutcome FileCheck::colouringPage(const QString &path)
{
    Picture picture;
    try {
        picture = Picture::fromFile(path);
    } catch (...) {
        return failure(errorBox(std::current_exception()));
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
    if (stream.open(path) != 0 || !stream.convertTo(device)) {
        const QString text = stream.errorText().isEmpty() ? QStringLiteral("Unbekannter Fehler-Code")
                                                          : stream.errorText();
        return failure(tr("error box \"%1\"").arg(ErrorReport::text(text)));
    }
    const SF_INFO &info = stream.info();
    if (info.frames <= 0 || info.samplerate <= 0)
        return failure(tr("silent (no sound in the file)"));
    FileOutcome outcome;
    outcome.text = QStringLiteral("%1 s").arg(double(info.frames) / info.samplerate, 0, 'f', 1);
    return outcome;
}

FileOutcome FileCheck::webPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(tr("not shown: %1").arg(file.errorString()));
    FileOutcome outcome;
    outcome.text = tr("%1 bytes").arg(file.size());
    return outcome;
}
