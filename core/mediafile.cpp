// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/mediafile.h"

#include "core/programerror.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// Opens a file, checks its kind on the descriptor and keeps that descriptor in an object that can
// be moved but not copied. An m_descriptor of -1 means that nothing is owned: release() and both
// moves leave it behind, so that one owner closes the file. After that read() fails with
// ReadError. Reads share the descriptor's own file position, each going on where the last one
// ended.
MediaFile::MediaFile(const QString &path) : m_path(path)
{
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting; it is
    // cleared again once the descriptor is known to be a regular file.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        throw FileOpenError(path, qt_error_string(errno));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        // Kept before close(), which may overwrite errno.
        const int error = errno;
        ::close(descriptor);
        throw FileOpenError(path, qt_error_string(error));
    }
    // A constructor that throws runs no destructor, so the descriptor is closed by hand on this
    // path as well.
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        throw FileOpenError(path, QStringLiteral("Keine gewöhnliche Datei."));
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    m_descriptor = descriptor;
    m_size = status.st_size;
}

MediaFile::~MediaFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

MediaFile::MediaFile(MediaFile &&other) noexcept
    : m_path(std::move(other.m_path)), m_size(other.m_size), m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

MediaFile &MediaFile::operator=(MediaFile &&other) noexcept
{
    // Moving an object onto itself would otherwise close the descriptor and then keep its number.
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_path = std::move(other.m_path);
        m_size = other.m_size;
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

int MediaFile::release()
{
    return std::exchange(m_descriptor, -1);
}

qint64 MediaFile::read(char *data, qint64 maxSize)
{
    for (;;) {
        const ssize_t count = ::read(m_descriptor, data, size_t(maxSize));
        if (count >= 0)
            return count;
        // A signal that arrived before any byte was read gives EINTR; the read is simply repeated.
        if (errno != EINTR)
            throw ReadError();
    }
}
