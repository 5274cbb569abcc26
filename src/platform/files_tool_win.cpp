// files.h for autorun-disc.exe: the authoring tool's file names are UTF-8, as on Linux, and
// reach the wide file functions (autorun.exe's files_win.cpp keeps ANSI names). A launcher's
// text in code page `cp` names the file whose name is that text in UTF-8; "\" stays, as
// Windows takes both separators.
#include <windows.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/text/codepage.h"
#include "platform/wide_path_win.h"
#include "platform/owned_handle_win.h"

namespace autorun {

std::string ToFileSystemText(std::string_view ansi, CodePage cp) {
    return cp == kCodePageUtf8 ? std::string(ansi) : Utf16ToAnsi(AnsiToUtf16(ansi, cp), kCodePageUtf8);
}

std::string FromFileSystemText(std::string_view name, CodePage cp) {
    return cp == kCodePageUtf8 ? std::string(name) : Utf16ToAnsi(AnsiToUtf16(name, kCodePageUtf8), cp);
}

std::string FileSystemTextToUtf8(std::string_view name) { return AnsiToUtf8(name, kCodePageUtf8); }

std::string ReturnCurrentDirectory(CodePage cp) {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    std::wstring directory(needed, L'\0');
    const DWORD length = needed == 0 ? 0 : GetCurrentDirectoryW(needed, directory.data());
    if (length == 0 || length >= needed) return std::string();
    directory.resize(length);
    if (!directory.empty() && directory.back() == L'\\') directory.pop_back();
    return FromFileSystemText(Narrow(directory), cp);
}

std::string ToFileSystemPath(std::string_view path, CodePage cp) { return ToFileSystemText(path, cp); }

namespace {

// The wide path, or nothing for a name that is no UTF-8 (no file has it).
std::optional<std::wstring> Wide(const std::string& path) {
    try {
        return WidePath(path);
    } catch (...) {
        return std::nullopt;
    }
}

HANDLE OpenRegularFile(const std::string& path) {
    const auto wide = Wide(path);
    if (!wide) return INVALID_HANDLE_VALUE;
    const HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// Reads up to `size` bytes; the count read (less only at the end of the file), or nothing.
std::optional<std::size_t> ReadUpTo(HANDLE file, char* destination, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        DWORD got = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        if (!ReadFile(file, destination + done, piece, &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        done += got;
    }
    return done;
}

}  // namespace

bool IsFilePresent(std::string_view path, CodePage cp) {
    if (path.empty()) return false;
    const auto wide = Wide(ToFileSystemPath(path, cp));
    const DWORD attributes = wide ? GetFileAttributesW(wide->c_str()) : INVALID_FILE_ATTRIBUTES;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::string> ReadFileBytes(const std::string& fileSystemPath) {
    const OwnedHandle file(OpenRegularFile(fileSystemPath));
    if (!file.Valid()) return std::nullopt;
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const auto got = ReadUpTo(file.get(), chunk, sizeof chunk);
        if (!got) return std::nullopt;
        bytes.append(chunk, *got);
        if (*got < sizeof chunk) return bytes;
    }
}

std::optional<FilePrefix> ReadFilePrefix(const std::string& fileSystemPath, std::size_t limit) {
    const OwnedHandle file(OpenRegularFile(fileSystemPath));
    if (!file.Valid()) return std::nullopt;
    // The size is only a hint (a file may grow or shrink meanwhile): one byte past the limit
    // tells whether anything is left out.
    LARGE_INTEGER size{};
    const std::size_t expected =
        GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 ? static_cast<std::size_t>(size.QuadPart) : 0;
    FilePrefix prefix;
    prefix.bytes.resize(std::min(expected, limit) + 1);
    std::size_t total = 0;
    for (;;) {
        const auto got = ReadUpTo(file.get(), prefix.bytes.data() + total, prefix.bytes.size() - total);
        if (!got) return std::nullopt;
        total += *got;
        if (total < prefix.bytes.size() || total > limit) break;
        prefix.bytes.resize(std::min(2 * prefix.bytes.size(), limit + 1));
    }
    const std::optional<std::size_t> got = total;
    prefix.whole = *got <= limit;
    prefix.bytes.resize(std::min(*got, limit));
    return prefix;
}

}  // namespace autorun
