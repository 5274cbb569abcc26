#pragma once
// The shell asks the window in front, by the registered message "QueryCancelAutoPlay", whether
// AutoPlay may start for a disc just inserted; the launcher's windows answer 1 (no), so that
// changing discs while it runs does not start the medium a second time.
#include <windows.h>

namespace autorun {

// Registers the message (the system's table, shared by every process of the desktop; the same
// name always gets the same identifier). Throws Error when it cannot be registered.
UINT RegisterQueryCancelAutoPlay();

// True when `message` is the registered one (`registered` 0: none registered).
inline bool IsQueryCancelAutoPlay(UINT registered, UINT message) { return registered != 0 && message == registered; }

}  // namespace autorun
