// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// A media file held open for reading. Only a regular file opens: its kind is
// checked on the opened descriptor, so a name swapped for a FIFO or a device
// between a look at the folder and the opening cannot slip one in, and opening
// never blocks (a FIFO without a writer). Reading goes on from the descriptor,
// as far as the reader needs; nothing reads the whole file up front.
class MediaFile {
public:
    // Opens `path` read-only. Throws FileOpenError(path, reason) when the file
    // cannot be opened or is no regular file.
    explicit MediaFile(const QString &path);
    ~MediaFile();
    MediaFile(MediaFile &&other) noexcept;
    MediaFile &operator=(MediaFile &&other) noexcept;
    MediaFile(const MediaFile &) = delete;
    MediaFile &operator=(const MediaFile &) = delete;

    const QString &path() const { return m_path; }
    // The file's size when it was opened.
    qint64 size() const { return m_size; }
    // The open descriptor, still owned by this object; -1 after release().
    int descriptor() const { return m_descriptor; }
    // Hands the descriptor to the caller, who closes it from now on.
    int release();

    // Reads up to `maxSize` bytes from the current position into `data`; returns
    // how many were read, 0 at the end of the file. Throws ReadError when reading fails.
    qint64 read(char *data, qint64 maxSize);

private:
    QString m_path;
    qint64 m_size = 0;
    int m_descriptor = -1;
};
