// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/picture.h"

#include "core/bitmapdecoder.h"
#include "core/jpegpicture.h"
#include "core/mediafile.h"
#include "core/picturesource.h"
#include "core/programerror.h"

namespace {

// The extension as written, with its dot; empty when the last '.' is not in
// the file name part.
QString extensionOf(const QString &path)
{
    // A dot before the last slash belongs to a folder: "/a.b/c" has its dot at 2 and its slash at
    // 4, so it has no extension.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')))
        return QString();
    return path.mid(dot);
}

} // namespace

Picture::Picture() = default;

Picture Picture::fromBitmap(QImage image)
{
    Picture picture;
    picture.m_kind = Kind::Bitmap;
    // An RGB32 image is taken over without conversion. An indexed image with transparent entries
    // in its colour table also reports an alpha channel, but is sent to the last branch and
    // becomes opaque.
    if (image.isNull() || image.format() == QImage::Format_RGB32)
        picture.m_bitmap = std::move(image);
    else if (image.hasAlphaChannel() && image.format() != QImage::Format_Indexed8)
        picture.m_bitmap = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else
        picture.m_bitmap = image.convertToFormat(QImage::Format_RGB32);
    return picture;
}

bool Picture::hasBitmapExtension(const QString &path)
{
    return extensionOf(path).compare(QLatin1String(".bmp"), Qt::CaseInsensitive) == 0;
}

Picture Picture::fromFile(const QString &path)
{
    const QString extension = extensionOf(path);
    const bool bitmap = hasBitmapExtension(path);
    const bool jpeg = extension.compare(QLatin1String(".jpg"), Qt::CaseInsensitive) == 0
        || extension.compare(QLatin1String(".jpeg"), Qt::CaseInsensitive) == 0;
    // A path without an extension ends up here too, with empty brackets in the message.
    if (!bitmap && !jpeg)
        throw InvalidPictureError(QStringLiteral("Unbekannte Bilddatei-Erweiterung (%1)").arg(extension));

    // The source holds the file open. For a bitmap it goes away when this function returns; for a
    // JPEG it moves into the JpegPicture, which needs it for later decoding.
    PictureSource source{MediaFile(path)};
    if (bitmap)
        return fromBitmap(BitmapDecoder::decode(source));
    Picture picture;
    picture.m_jpeg = std::make_shared<JpegPicture>(std::move(source));
    // Set only once m_jpeg exists, because width() and height() follow that pointer unchecked for
    // Kind::Jpeg.
    picture.m_kind = Kind::Jpeg;
    return picture;
}

Picture::Kind Picture::kind() const
{
    return m_kind;
}

int Picture::width() const
{
    switch (m_kind) {
    case Kind::Bitmap:
        return m_bitmap.width();
    case Kind::Jpeg:
        return m_jpeg->width();
    case Kind::None:
        break;
    }
    return 0;
}

int Picture::height() const
{
    switch (m_kind) {
    case Kind::Bitmap:
        return m_bitmap.height();
    case Kind::Jpeg:
        return m_jpeg->height();
    case Kind::None:
        break;
    }
    return 0;
}

// QImage shares its pixels between copies until one is written to, so a fill in one Picture leaves
// its copies unchanged, unlike a change made through jpeg(). For the other kinds this is a null
// image.
QImage &Picture::bitmap()
{
    return m_bitmap;
}

const QImage &Picture::bitmap() const
{
    return m_bitmap;
}

// The pointer is only lent: it stays valid as long as some copy of the picture holds the
// JpegPicture.
const JpegPicture *Picture::jpeg() const
{
    return m_jpeg.get();
}

JpegPicture *Picture::jpeg()
{
    return m_jpeg.get();
}
