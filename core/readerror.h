#pragma once

#include "core/programerror.h"

// A stream ended before the data its format promised.
class ReadError : public ProgramError {
public:
    ReadError() : ProgramError(QStringLiteral("Stream-Lesefehler")) {}
};
