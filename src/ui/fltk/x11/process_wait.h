#pragma once
// Waiting for a started program while the launcher's windows keep painting.
#include <cstdint>
#include <optional>

#include "platform/process/process_launch.h"

namespace autorun {

// Returns when the child has ended (it is reaped then). Meanwhile only paint work is done:
// exposed parts of the windows and FLTK's pending redraws are drawn; pointer, keyboard and
// window-manager events stay queued, in order, and FLTK handles them after the wait. Without a
// display it just waits.
void WaitForProcess(ChildProcess& child);

// The X server's time when the last wait ended: events stamped until then were made during a
// wait (or before it). None before the first wait, or without a display.
std::optional<std::uint32_t> LastWaitEnded();

}  // namespace autorun
