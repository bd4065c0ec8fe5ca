#pragma once

#include "core/programerror.h"

// The sound player could not carry out a command.
class SoundDeviceError : public ProgramError {
public:
    using ProgramError::ProgramError;
};
