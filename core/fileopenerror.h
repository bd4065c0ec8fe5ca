#pragma once

#include "core/programerror.h"

// A file that exists could not be opened for reading.
class FileOpenError : public ProgramError {
public:
    FileOpenError(const QString &path, const QString &reason)
        : ProgramError(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, reason)) {}
};
