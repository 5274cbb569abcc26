/*
 * Reports Windows as the host system in the Windows build.
 */
#include "platform/host_system.h"

namespace autorun {

HostSystem ThisHostSystem() { return HostSystem::Windows; }

}  // namespace autorun
