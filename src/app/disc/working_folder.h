#pragma once
#include <string>

namespace autorun::disc {

// Makes `folder` the current folder; a folder that cannot be entered is a UsageError.
void EnterFolder(const std::string& folder);

}  // namespace autorun::disc
