#pragma once
// Finding the programs of other packages that autorun-disc runs on Windows.
#include <optional>
#include <string>

namespace autorun {

// The file of the program `name`: a name with a folder as it is, a bare name in the folders of
// the PATH (".exe" added where the name has no ending); none when there is no such file.
// Unlike the system's own search, neither the current folder (a project's) nor this program's
// is looked in.
std::optional<std::wstring> FindProgramFile(const std::string& name);

}  // namespace autorun
