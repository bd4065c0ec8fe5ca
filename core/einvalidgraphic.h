#pragma once

#include "core/exception.h"

// A picture decoder rejected the content of a file.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
