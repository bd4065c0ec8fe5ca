// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/picturesource.h"

#include "core/mediafile.h"
#include "core/programerror.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

// Serves reads by offset from memory or from an open file; a null m_file selects the memory. The
// file is held as const and shared by copies, and its descriptor closes with the last of them.
PictureSource::PictureSource(QByteArray bytes) : m_bytes(std::move(bytes)) {}

PictureSource::PictureSource(MediaFile file) : m_file(std::make_shared<const MediaFile>(std::move(file))) {}

qint64 PictureSource::size() const
{
    return m_file ? m_file->size() : m_bytes.size();
}

qint64 PictureSource::read(qint64 offset, char *data, qint64 maxSize) const
{
    // A negative maxSize would turn into a huge size_t below.
    if (offset < 0 || maxSize <= 0)
        return 0;
    if (!m_file) {
        if (offset >= m_bytes.size())
            return 0;
        // Trims the read at the end: with 10 bytes, offset 8 and maxSize 4 it copies 2.
        const qint64 count = std::min(maxSize, qint64(m_bytes.size()) - offset);
        std::memcpy(data, m_bytes.constData() + offset, size_t(count));
        return count;
    }
    // pread keeps no position of its own, so copies sharing the file never disturb each other.
    for (;;) {
        const ssize_t count = ::pread(m_file->descriptor(), data, size_t(maxSize), off_t(offset));
        if (count >= 0)
            return count;
        if (errno != EINTR)
            throw ReadError();
    }
}
