#include "authoring/portable_launcher.h"

#include <filesystem>
#include <system_error>

namespace autorun {

std::string DefaultPortableLauncher() {
    std::error_code error;
    const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(".") : tool.parent_path();
    return (folder / "portable" / "autorun-launcher").string();
}

}  // namespace autorun
