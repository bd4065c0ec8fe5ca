// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/programerror.h"

// The sound player could not carry out a command.
class SoundDeviceError : public ProgramError {
public:
    using ProgramError::ProgramError;
};
