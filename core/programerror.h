// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's error kinds: one family of small exception classes, one header.

#include <QByteArray>
#include <QString>

#include <exception>
#include <utility>

// Base of the program's failures. The message is the German text shown by the
// application-wide error report.
class ProgramError : public std::exception {
public:
    explicit ProgramError(QString message)
        : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// The silent failure: ends a handler without any report.
class SilentAbort : public ProgramError {
public:
    SilentAbort() : ProgramError(QStringLiteral("Operation abgebrochen")) {}
};

// A file that exists could not be opened for reading.
class FileOpenError : public ProgramError {
public:
    FileOpenError(const QString &path, const QString &reason)
        : ProgramError(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, reason)) {}
};

// A stream ended before the data its format promised.
class ReadError : public ProgramError {
public:
    ReadError() : ProgramError(QStringLiteral("Stream-Lesefehler")) {}
};

// An operation that the object's current state does not allow.
class InvalidOperationError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// A picture decoder rejected the content of a file.
class InvalidPictureError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// A fatal libjpeg error; code is libjpeg's message code (J_MESSAGE_CODE).
class JpegError : public InvalidPictureError {
public:
    explicit JpegError(int code)
        : InvalidPictureError(QStringLiteral("JPEG-Fehler #%1").arg(code)), m_code(code) {}
    int code() const noexcept { return m_code; }

private:
    int m_code;
};
