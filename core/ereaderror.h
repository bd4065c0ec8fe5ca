#pragma once

#include "core/exception.h"

// A stream ended before the data its format promised.
class EReadError : public Exception {
public:
    EReadError() : Exception(QStringLiteral("Stream-Lesefehler")) {}
};
