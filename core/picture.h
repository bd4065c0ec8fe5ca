// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

#include <memory>

class JpegPicture;

// What a picture control holds: nothing, a bitmap or a JPEG picture. Copies of a
// JPEG picture share one JpegPicture, so its pixels are decoded once for all of them.
class Picture {
public:
    enum class Kind { None, Bitmap, Jpeg };

    Picture();

    // A bitmap picture; the image is kept in QImage::Format_RGB32 (a null image
    // stays null: the 0 x 0 bitmap of an empty file), or in premultiplied ARGB32
    // when it has an alpha channel, so that an icon keeps its transparent surround.
    static Picture fromBitmap(QImage image);

    // Loads the file at `path`, the decoder chosen by its extension (from the last
    // '.' after the last '/', letter case ignored): ".bmp" gives a bitmap,
    // ".jpg" and ".jpeg" a JPEG picture whose header only is read; the JPEG picture
    // keeps the file open and reads it again when it decodes. Only a regular file
    // opens (MediaFile), and only as much of it is read as the decoder needs.
    // Throws InvalidPictureError("Unbekannte Bilddatei-Erweiterung (.xyz)") for any
    // other extension (before the file is touched), FileOpenError when the file
    // cannot be opened or is no regular file, ReadError when reading fails, and
    // whatever the decoder throws (InvalidPictureError, JpegError, ReadError).
    static Picture fromFile(const QString &path);

    // Whether fromFile() reads the file at `path` as a bitmap: its extension,
    // letter case ignored, is ".bmp".
    static bool hasBitmapExtension(const QString &path);

    Kind kind() const;
    int width() const;  // 0 for None; a JPEG picture's header size
    int height() const;

    // The bitmap of a Kind::Bitmap picture, to be read or changed in place (fills).
    QImage &bitmap();
    const QImage &bitmap() const;

    // The JPEG picture of a Kind::Jpeg picture, otherwise nullptr. Copies share
    // it: setting its options or decoding it changes it for all of them.
    const JpegPicture *jpeg() const;
    JpegPicture *jpeg();

private:
    Kind m_kind = Kind::None;
    QImage m_bitmap;
    std::shared_ptr<JpegPicture> m_jpeg;
};
