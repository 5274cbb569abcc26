/*
 * Locates the launchers on Linux, starting from the running program's path and leaving the choice
 * between installed and build layout to the shared functions.
 */
#include "authoring/portable_launcher.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/error.h"

namespace autorun {

namespace {

std::string ToolPath() {
    std::error_code error;
    const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without /proc the fallback's folder is ".", not "bin", so the build tree's layout applies
    // relative to the working directory.
    return error ? "./autorun-disc" : tool.string();
}

}  // namespace

std::string DefaultPortableLauncher() {
    return CompanionFile(ToolPath(), "autorun-launcher", "portable/autorun-launcher");
}

std::vector<std::string> DefaultPortableLaunchers() {
    // Listed first without a check that the file exists.
    std::vector<std::string> launchers = {DefaultPortableLauncher()};
    const auto folder = InstalledCompanionFolder(ToolPath());
    if (!folder) return launchers;
    std::vector<std::string> others;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        const std::string name = entry.path().filename().string();
        // The trailing dash in the prefix leaves out autorun-launcher itself, which is already in
        // the list.
        if (name.rfind("autorun-launcher-", 0) == 0 && entry.is_regular_file(error))
            others.push_back(entry.path().string());
    }
    if (error) throw Error("cannot read " + *folder + ": " + error.message());
    // A directory is listed in no fixed order; sorting makes the result the same on each run.
    std::sort(others.begin(), others.end());
    launchers.insert(launchers.end(), others.begin(), others.end());
    return launchers;
}

std::optional<std::string> InstalledWindowsLauncher() {
    const auto folder = InstalledCompanionFolder(ToolPath());
    if (!folder) return std::nullopt;
    const std::filesystem::path launcher = std::filesystem::path(*folder) / "autorun.exe";
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(launcher, ignored)) return std::nullopt;
    return launcher.string();
}

}  // namespace autorun
