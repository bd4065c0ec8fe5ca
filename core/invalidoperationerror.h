#pragma once

#include "core/programerror.h"

// An operation that the object's current state does not allow.
class InvalidOperationError : public ProgramError {
public:
    using ProgramError::ProgramError;
};
