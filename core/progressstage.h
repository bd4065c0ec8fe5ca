// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The stage of a progress report sent while a picture decodes: one Starting
// report, any number of Running reports, one Ending report.
enum class ProgressStage { Starting, Running, Ending };
