#pragma once
// `autorun-disc check` on a medium's Linux launchers (bin/linux-<machine>/autorun-launcher):
// which computers the medium's menu starts on.
#include <filesystem>

#include "authoring/check_findings.h"

namespace autorun {

// For a medium with Linux launchers: a note naming the machines they run on and the glibc each
// needs; an error for a launcher that cannot be read, is no launcher program, or is made for
// another machine than its folder names (autorun.sh would refuse or fail to start it).
void CheckLinuxLaunchers(const std::filesystem::path& medium, Findings& findings);

}  // namespace autorun
