/*
 * Walks a folder tree and reports each file or folder name in it that JolietNameProblem objects
 * to.
 */
#include "authoring/check_image_names.h"

#include <filesystem>

#include "authoring/iso_names.h"

namespace autorun {

namespace fs = std::filesystem;

void CheckImageNames(const std::string& folderName, const std::string& prefix, Findings& findings) {
    const fs::path folder = fs::u8path(folderName);
    std::error_code ec;
    // A folder that does not exist has no names to check and gives no finding.
    if (!fs::is_directory(folder, ec)) return;
    const auto options = fs::directory_options::skip_permission_denied;
    for (auto it = fs::recursive_directory_iterator(folder, options, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string problem = JolietNameProblem(it->path().filename().string());
        if (problem.empty()) continue;
        const fs::path relative = it->path().lexically_relative(folder);
        // Prefix "disc" turns image/a?.jpg into "disc/image/a?.jpg"; generic_string writes forward
        // slashes on Windows too.
        findings.Add((prefix.empty() ? relative : fs::u8path(prefix) / relative).generic_string(), Severity::Error,
                     "the name " + problem + ": the medium's image cannot carry it for Windows (Joliet); rename it");
    }
}

}  // namespace autorun
