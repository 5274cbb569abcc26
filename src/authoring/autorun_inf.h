#pragma once
// The medium's autorun.inf when autorun.exe goes on it: the [autorun] section Windows reads to
// start the launcher and show the medium, ahead of the project's other sections.
#include <string>
#include <string_view>

namespace autorun {

// The author's icon on the medium (autorun-disc medium --icon), at its root.
inline constexpr char kMediumIconFile[] = "autorun.ico";

// The icon= value of the medium's [autorun] section, the icon Explorer shows for the drive:
// the author's icon when the medium carries one, else the launcher's own first icon.
std::string MediumIcon(bool authorIcon);

// The project's autorun.inf with its [autorun] section (any case, wherever it stands)
// replaced by "open=autorun.exe", "icon=<icon>" and "label=<label>" at the top; every other
// section, [CONFIG] with the edition included, stays as it is. Lines end in CR LF.
std::string MediumAutorunInf(std::string_view projectInf, const std::string& label, const std::string& icon);

// The project's autorun.inf for a medium without autorun.exe: the lines "open=" and "icon=" of
// its [autorun] section that name autorun.exe are left out (Windows would fail to start it);
// every other line stays as it is.
std::string LinuxOnlyAutorunInf(std::string_view projectInf);

// The program that the [autorun] section's "open=" value starts: its first word (or the text
// inside the quotes that open it), with "\" as written; empty when the value is.
std::string AutorunOpenProgram(std::string_view openValue);

}  // namespace autorun
