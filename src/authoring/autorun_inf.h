#pragma once
// The medium's autorun.inf when autorun.exe goes on it: the [autorun] section Windows reads to
// start the launcher and show the medium, ahead of the project's other sections.
#include <string>
#include <string_view>

namespace autorun {

// The project's autorun.inf with its [autorun] section (any case, wherever it stands)
// replaced by "open=autorun.exe", "icon=autorun.exe,0" and "label=<label>" at the top; every
// other section, [CONFIG] with the edition included, stays as it is. Lines end in CR LF.
std::string MediumAutorunInf(std::string_view projectInf, const std::string& label);

// The project's autorun.inf for a medium without autorun.exe: the lines "open=" and "icon=" of
// its [autorun] section that name autorun.exe are left out (Windows would fail to start it);
// every other line stays as it is.
std::string LinuxOnlyAutorunInf(std::string_view projectInf);

// The program that the [autorun] section's "open=" value starts: its first word (or the text
// inside the quotes that open it), with "\" as written; empty when the value is.
std::string AutorunOpenProgram(std::string_view openValue);

}  // namespace autorun
