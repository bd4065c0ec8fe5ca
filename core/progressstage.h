#pragma once

// The stage of a progress report sent while a picture decodes: one Starting
// report, any number of Running reports, one Ending report.
enum class ProgressStage { Starting, Running, Ending };
