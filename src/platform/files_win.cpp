// The current directory and file tests on Windows, through the ANSI calls: paths are texts in
// the ANSI code page and "\" is the system's own separator.
#include <windows.h>

#include "platform/files.h"
#include "platform/text/codepage.h"
#include "platform/owned_handle_win.h"

namespace autorun {

std::string ToFileSystemText(std::string_view ansi, CodePage) { return std::string(ansi); }
std::string FromFileSystemText(std::string_view name, CodePage) { return std::string(name); }
std::string FileSystemTextToUtf8(std::string_view name) { return AnsiToUtf8(name, AnsiCodePage()); }

std::string ReturnCurrentDirectory(CodePage cp) {
    char buffer[MAX_PATH + 1] = {};  // 260 characters and the NUL
    const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    if (length == 0 || length >= sizeof buffer) return std::string();
    std::string directory(buffer, length);
    // The last byte is a backslash only when it does not end a double-byte character.
    std::size_t last = 0;
    for (std::size_t i = 0; i < directory.size(); i += CharLengthAt(directory, i, cp)) last = i;
    if (!directory.empty() && last == directory.size() - 1 && directory.back() == '\\') directory.pop_back();
    return directory;
}

std::string ToFileSystemPath(std::string_view path, CodePage) { return std::string(path); }

bool IsFilePresent(std::string_view path, CodePage) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesA(std::string(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::string> ReadFileBytes(const std::string& fileSystemPath) {
    const OwnedHandle file(CreateFileA(fileSystemPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid() || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    std::string bytes;
    char chunk[16384];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(chunk, got);
    }
}

}  // namespace autorun
