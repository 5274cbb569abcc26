#pragma once
// The launcher's accessibility plugin, which a medium carries beside each portable launcher it
// was built with (the launcher loads it from its own folder when a screen reader's bus is
// there, and runs without it).
#include <string>

namespace autorun {

// The plugin's name beside the launcher on a medium.
inline constexpr const char* kReaderPluginName = "libautorun-atspi.so";

// Where the plugin built or installed with the launcher at `launcherPath` lies: the same folder,
// as libautorun-atspi.so for autorun-launcher and as libautorun-atspi-MACHINE.so for
// autorun-launcher-MACHINE.
std::string ReaderPluginBeside(const std::string& launcherPath);

}  // namespace autorun
