#pragma once

#include "core/exception.h"

// The sound player could not carry out a command.
class EMCIDeviceError : public Exception {
public:
    using Exception::Exception;
};
