// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The cause of the sound player's latest notification.
enum class NotifyValue { Successful, Superseded, Aborted, Failure };
