#pragma once

#include "core/programerror.h"

// A picture decoder rejected the content of a file.
class InvalidPictureError : public ProgramError {
public:
    using ProgramError::ProgramError;
};
