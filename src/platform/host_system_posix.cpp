/*
 * Reports Linux as the host system in the POSIX build.
 */
#include "platform/host_system.h"

namespace autorun {

HostSystem ThisHostSystem() { return HostSystem::Linux; }

}  // namespace autorun
