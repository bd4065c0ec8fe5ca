#pragma once

// The cause of the sound player's latest notification.
enum TNotifyValue { nvSuccessful, nvSuperseded, nvAborted, nvFailure };
