/*
 * Works out the plugin's path from the launcher's path alone, without looking at the disk; a file
 * name that lacks the prefix with its closing hyphen gets kReaderPluginName.
 */
#include "authoring/reader_plugin_file.h"

#include <filesystem>

namespace autorun {

std::string ReaderPluginBeside(const std::string& launcherPath) {
    const std::filesystem::path launcher = std::filesystem::u8path(launcherPath);
    const std::string name = launcher.filename().u8string();
    const std::string prefix = "autorun-launcher-";
    std::string plugin = kReaderPluginName;
    if (name.rfind(prefix, 0) == 0) plugin = "libautorun-atspi-" + name.substr(prefix.size()) + ".so";
    return (launcher.parent_path() / std::filesystem::u8path(plugin)).u8string();
}

}  // namespace autorun
