#pragma once

#include "core/exception.h"

// A file that exists could not be opened for reading.
class EFOpenError : public Exception {
public:
    EFOpenError(const QString &path, const QString &reason)
        : Exception(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, reason)) {}
};
