#pragma once

// The cause of the sound player's latest notification.
enum class NotifyValue { Successful, Superseded, Aborted, Failure };
