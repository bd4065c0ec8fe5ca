#pragma once

#include "core/programerror.h"

// The silent failure: ends a handler without any report.
class SilentAbort : public ProgramError {
public:
    SilentAbort() : ProgramError(QStringLiteral("Operation abgebrochen")) {}
};
