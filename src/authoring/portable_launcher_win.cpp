// On Windows the launchers a medium gets stand beside autorun-disc.exe, as the Windows download
// holds them: autorun.exe and the portable Linux launchers (autorun-launcher, and those for
// other machines, autorun-launcher-<machine>).
#include "authoring/portable_launcher.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/error.h"
#include "platform/wide_path_win.h"

namespace autorun {

namespace {

// This program's folder, with its last "\".
std::string ToolFolder() {
    // 32768 characters hold the longest path Windows supports.
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // The call returns 0 on failure and the full buffer size when the path was cut off. Both leave
    // path empty here, so the function falls back to the current folder.
    path.resize(length < path.size() ? length : 0);
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? ".\\" : Narrow(path.substr(0, slash + 1));
}

bool IsFile(const std::string& path) {
    // INVALID_FILE_ATTRIBUTES is also what a missing file gives, so missing and unreadable alike
    // count as no file.
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

// Only builds the path; whether the file exists is not checked here.
std::string DefaultPortableLauncher() { return ToolFolder() + "autorun-launcher"; }

std::vector<std::string> DefaultPortableLaunchers() {
    std::vector<std::string> launchers = {DefaultPortableLauncher()};
    const std::string folder = ToolFolder();
    std::vector<std::string> others;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder), error)) {
        const std::string name = entry.path().filename().string();
        // The dash keeps the default launcher, already first in the list, from being added again.
        if (name.rfind("autorun-launcher-", 0) == 0 && entry.is_regular_file(error))
            others.push_back(entry.path().string());
    }
    if (error) throw Error("cannot read " + folder + ": " + error.message());
    // Only the launchers for other machines are sorted; the default one keeps the first place
    // whatever their names.
    std::sort(others.begin(), others.end());
    launchers.insert(launchers.end(), others.begin(), others.end());
    return launchers;
}

std::optional<std::string> InstalledWindowsLauncher() {
    const std::string launcher = ToolFolder() + "autorun.exe";
    // A missing autorun.exe is no error: the caller gets an empty result.
    if (!IsFile(launcher)) return std::nullopt;
    return launcher;
}

}  // namespace autorun
