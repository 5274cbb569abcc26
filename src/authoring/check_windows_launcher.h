#pragma once
// `autorun-disc check` on a medium's autorun.exe: what Windows makes of it before it runs.
#include <filesystem>

#include "authoring/check_findings.h"

namespace autorun {

// For autorun.exe in the medium's root, if there is one: an error when it is no Windows
// program that Windows would start, a note when it carries no Authenticode signature (Windows
// warns before starting an unsigned program from a downloaded image), and a note of what
// Explorer shows in its properties (product, company, product version, copyright and
// description, from its version resource; not read for a file over 64 MB).
void CheckWindowsLauncher(const std::filesystem::path& medium, Findings& findings);

}  // namespace autorun
