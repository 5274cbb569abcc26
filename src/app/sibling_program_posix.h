#pragma once
// Running a program that is installed beside this one.
#include <string>
#include <vector>

namespace autorun {

// Replaces this process with the program `name` from this program's own folder, with the
// arguments. Returns only when it cannot be started, with the reason.
std::string ExecSibling(const std::string& name, const std::vector<std::string>& arguments);

}  // namespace autorun
