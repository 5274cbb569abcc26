/*
 * Goes through a medium's Linux launcher folders in name order and puts each launcher program
 * through a chain of tests: its size, whether it can be read, whether InspectLauncher accepts it,
 * and whether its machine is the one its folder names. The first test that fails gives that
 * folder's one error. Launchers that pass are gathered into a single closing note.
 */
#include "authoring/check_linux_launchers.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "authoring/launcher_binary.h"
#include "platform/error.h"
#include "platform/files.h"

namespace autorun {

namespace fs = std::filesystem;

namespace {

constexpr char kFolderPrefix[] = "linux-";
// A launcher is read whole to find its version needs; no launcher comes near this size.
constexpr std::uintmax_t kLargestLauncher = 64u << 20;

// The medium's bin/linux-* folders, in the order of their names.
std::vector<std::string> LauncherFolders(const fs::path& medium) {
    std::vector<std::string> folders;
    std::error_code error;
    for (fs::directory_iterator it(medium / "bin", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kFolderPrefix, 0) == 0 && it->is_directory(error)) folders.push_back(name);
    }
    // A directory is listed in no fixed order; sorting keeps the findings and the note the same
    // from run to run.
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace

void CheckLinuxLaunchers(const fs::path& medium, Findings& findings) {
    std::string runsOn;
    for (const std::string& folder : LauncherFolders(medium)) {
        const std::string where = "bin/" + folder + "/autorun-launcher";
        std::error_code error;
        const std::uintmax_t size = fs::file_size(medium / where, error);
        // Tested before the read, so an oversized file is never loaded into memory.
        if (!error && size > kLargestLauncher) {
            findings.Add(where, Severity::Error,
                         "is " + std::to_string(size) + " bytes: no launcher program is that large");
            continue;
        }
        // A file whose size cannot be had, such as a missing one, is reported like one that cannot
        // be read.
        const auto bytes = error ? std::nullopt : ReadFileBytes((medium / where).string());
        if (!bytes) {
            findings.Add(where, Severity::Error, "cannot be read: the menu does not start on these computers");
            continue;
        }
        LauncherBinary launcher;
        try {
            launcher = InspectLauncher(*bytes, where);
        } catch (const Error& e) {
            findings.Add(where, Severity::Error, e.what());
            continue;
        }
        // sizeof counts the closing null, so 7 - 1 = 6 characters are cut: "linux-x86_64" leaves
        // "x86_64".
        const std::string machine = folder.substr(sizeof kFolderPrefix - 1);
        if (launcher.machine != machine) {
            findings.Add(
                where, Severity::Error,
                "is made for " + launcher.machine + " computers, not " + machine + ": it does not start there");
            continue;
        }
        runsOn += (runsOn.empty() ? "" : ", ") + machine +
                  (launcher.glibcVersion.empty() ? "" : " (glibc " + launcher.glibcVersion + " or newer)");
    }
    if (!runsOn.empty()) findings.Add("bin/", Severity::Note, "the menu starts on Linux computers of: " + runsOn);
}

}  // namespace autorun
