// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>

class MediaFile;

// The bytes a picture decoder reads: a media file held open, or bytes in memory
// (the fuzz targets, the tests). Reads go by position, so a decoder can start
// again from the top for every decoding; nothing is read before a decoder asks
// for it. Copies share the open file.
class PictureSource {
public:
    explicit PictureSource(QByteArray bytes);
    explicit PictureSource(MediaFile file);

    // Reads up to `maxSize` bytes from `offset` into `data`; returns how many were
    // read, 0 at the end. Throws ReadError when reading the file fails.
    qint64 read(qint64 offset, char *data, qint64 maxSize) const;
    // The bytes' count; a file's size when it was opened.
    qint64 size() const;

private:
    QByteArray m_bytes;
    std::shared_ptr<const MediaFile> m_file;
};
