#include "authoring/portable_launcher.h"

#include <filesystem>
#include <system_error>

namespace autorun {

namespace {

std::string ToolPath() {
    std::error_code error;
    const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "./autorun-disc" : tool.string();
}

}  // namespace

std::string DefaultPortableLauncher() {
    return CompanionFile(ToolPath(), "autorun-launcher", "portable/autorun-launcher");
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
