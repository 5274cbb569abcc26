#pragma once
// autorun.sh, the file at a medium's root that Linux desktops offer to run when the medium
// is inserted ("sh autorun.sh" in the root, with or without execute bits). A POSIX sh script:
// it picks the launcher for the machine (bin/linux-<machine>/autorun-launcher) and starts it
// directly, else through the dynamic loader (a mount without execute bits), else from a
// private copy (a noexec mount); when it cannot start it, it says why (standard error and a
// dialog where a desktop has one) and ends with status 1.
#include <string>

namespace autorun {

// The script, recording the glibc version the launcher needs ("" when it needs none).
std::string AutorunScript(const std::string& glibcVersion);

}  // namespace autorun
