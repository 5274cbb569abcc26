/*
 * Looks for a program's file by testing candidate paths one after the other, with the name as
 * given before the name with .exe, and folders in PATH order; the first hit wins.
 */
#include "authoring/program_search_win.h"

#include <windows.h>

#include "platform/wide_path_win.h"

namespace autorun {

namespace {

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring PathVariable() {
    // The first call returns the size with the closing zero, the second the length without it, so
    // the resize drops the zero. An unset PATH gives an empty string.
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring path(size, L'\0');
    path.resize(size > 0 ? GetEnvironmentVariableW(L"PATH", path.data(), size) : 0);
    return path;
}

}  // namespace

std::optional<std::wstring> FindProgramFile(const std::string& name) {
    const std::wstring wide = Widen(name);
    // Only dots after the last separator count; without a separator npos + 1 is 0 and the whole
    // name is searched.
    const bool hasEnding = wide.find(L'.', wide.find_last_of(L"\\/") + 1) != std::wstring::npos;
    const std::wstring candidates[] = {wide, hasEnding ? wide : wide + L".exe"};
    if (wide.find_first_of(L"\\/:") != std::wstring::npos) {
        for (const std::wstring& candidate : candidates) {
            if (IsFile(candidate)) return candidate;
        }
        return std::nullopt;
    }
    const std::wstring path = PathVariable();
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(L';', start);
        if (end == std::wstring::npos) end = path.size();
        std::wstring folder = path.substr(start, end - start);
        start = end + 1;
        if (folder.size() > 1 && folder.front() == L'"' && folder.back() == L'"')
            folder = folder.substr(1, folder.size() - 2);
        // An empty entry would otherwise mean the current folder.
        if (folder.empty()) continue;
        if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
        for (const std::wstring& candidate : candidates) {
            if (IsFile(folder + candidate)) return folder + candidate;
        }
    }
    return std::nullopt;
}

}  // namespace autorun
