/*
 * Finds companion files from the tool's own path, telling an installed tool from a build tree by
 * the folders around it.
 */
#include "authoring/portable_launcher.h"

#include <filesystem>
#include <system_error>

namespace autorun {

namespace fs = std::filesystem;

std::optional<std::string> InstalledCompanionFolder(const std::string& toolPath) {
    const fs::path folder = fs::u8path(toolPath).parent_path();
    // For /usr/bin/autorun-disc this is AUTORUN_COMPANION_DIR below /usr.
    const fs::path installed = folder.parent_path() / AUTORUN_COMPANION_DIR;
    std::error_code ignored;
    // Both conditions must hold, so a build folder named bin without the companion folder beside
    // its parent still counts as a build tree.
    if (folder.filename() == "bin" && fs::is_directory(installed, ignored)) return installed.string();
    return std::nullopt;
}

std::string CompanionFile(const std::string& toolPath, const std::string& name, const std::string& buildRelative) {
    if (const auto installed = InstalledCompanionFolder(toolPath))
        return (fs::u8path(*installed) / fs::u8path(name)).string();
    return (fs::u8path(toolPath).parent_path() / fs::u8path(buildRelative)).string();
}

}  // namespace autorun
