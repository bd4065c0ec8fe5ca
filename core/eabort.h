#pragma once

#include "core/exception.h"

// The silent failure: ends a handler without any report.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation abgebrochen")) {}
};
