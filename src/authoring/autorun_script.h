#pragma once
// autorun.sh, the file at a medium's root that Linux desktops offer to run when the medium
// is inserted ("sh autorun.sh" in the root, with or without execute bits). A POSIX sh script:
// it picks the launcher for the machine (bin/linux-<machine>/autorun-launcher) and starts it
// directly, else through the dynamic loader (a mount without execute bits), else from a
// private copy (a noexec mount); a machine without the launcher's loader (a 32-bit system on
// a 64-bit processor) is refused like a machine the medium has no launcher for; when it cannot start it, it says why (standard error and a
// dialog where a desktop has one) and ends with status 1.
#include <string>
#include <vector>

#include "authoring/launcher_binary.h"

namespace autorun {

// The script for a medium with these launchers, recording the glibc version each needs.
std::string AutorunScript(const std::vector<LauncherBinary>& launchers);

}  // namespace autorun
