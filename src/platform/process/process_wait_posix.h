#pragma once
// Waiting for a child and for input at once, for a window system whose events arrive on a
// descriptor (the X server's connection).
#include "platform/process/process_launch.h"

namespace autorun {

// Waits, without using processor time, until the child has ended or `input` (a descriptor, or
// -1 for none) has data to read. True when the child has ended: it is reaped then, and `child`
// is reset. A wait that cannot go on (the child was reaped elsewhere) counts as ended; an input
// descriptor that fails is no longer watched.
bool WaitForExitOrInput(ChildProcess& child, int input);

}  // namespace autorun
