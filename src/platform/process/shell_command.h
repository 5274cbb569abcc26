#pragma once
// The shell command that stands for the word "explorer" in actions.
#include <string>
#include <string_view>

namespace autorun {

// The rule on Windows: major version 4 starts documents through the command interpreter,
// every later system through the shell itself.
std::string ExplorerCommandFor(int osMajorVersion, std::string_view systemRoot);

// The command on this platform: the desktop's opener.
std::string PlatformExplorerCommand();

}  // namespace autorun
