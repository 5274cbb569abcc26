#pragma once
// Waiting for a started program on Windows while the launcher's windows keep painting.
#include <cstdint>
#include <optional>

#include "platform/process/process_launch.h"

namespace autorun {

// Returns when the child has ended or the wait has failed, and closes its handle (`child` is
// reset). Meanwhile only paint messages of the thread's windows are taken from the queue and
// dispatched; messages that other threads or processes send are delivered by the system during
// that retrieval (the AutoPlay answer keeps working). All other input stays queued, in order.
void WaitForChildPainting(ChildProcess& child);

// The system's tick count (the clock of message times) when the last wait ended: input stamped
// until then was made during a wait (or before it). None before the first wait.
std::optional<std::uint32_t> LastWaitEnded();

}  // namespace autorun
