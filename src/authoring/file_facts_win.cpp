// What Windows tells of a file for the image writer. It keeps no permission bits, so they are
// told from the file: a folder reads 0755; a file that starts as a program does (a "#!" line,
// an ELF header: autorun.sh, the portable launcher, an installer script; or a Windows
// program's "MZ", as autorun.exe is 0755 on a medium made on Linux) 0755, any other file 0644; without write permission (read-only) 0555 and 0444. So the image's Rock
// Ridge modes let Linux start the medium's programs, as an image made on Linux does.
#include "authoring/file_facts.h"

#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <vector>

#include "platform/wide_path_win.h"
#include "platform/error.h"
#include "platform/owned_handle_win.h"

namespace autorun {

namespace {

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 116444736000000000LL;

std::int64_t UnixSeconds(const FILETIME& time) {
    const std::int64_t ticks = (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    const std::int64_t sinceEpoch = ticks - kUnixEpochTicks;
    return sinceEpoch >= 0 ? sinceEpoch / 10000000 : -((-sinceEpoch + 9999999) / 10000000);
}

// The head of a symbolic link's reparse data (the system's layout for IO_REPARSE_TAG_SYMLINK).
struct SymbolicLinkData {
    ULONG tag;
    USHORT dataLength;
    USHORT reserved;
    USHORT substituteOffset;
    USHORT substituteLength;
    USHORT printOffset;
    USHORT printLength;
    ULONG flags;
    WCHAR names[1];
};

// The text a symbolic link holds, as it was written ("..\\file", "C:\\folder").
std::string LinkTarget(const std::string& path) {
    const OwnedHandle link{CreateFileW(WidePath(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    if (!link.Valid()) throw Error("cannot read " + path + ": " + SystemMessage(GetLastError()));
    std::vector<unsigned char> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD got = 0;
    if (!DeviceIoControl(link.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                         static_cast<DWORD>(buffer.size()), &got, nullptr)) {
        throw Error("cannot read " + path + ": " + SystemMessage(GetLastError()));
    }
    const auto* data = reinterpret_cast<const SymbolicLinkData*>(buffer.data());
    const std::size_t namesAt = offsetof(SymbolicLinkData, names);
    if (got < namesAt || data->tag != IO_REPARSE_TAG_SYMLINK || namesAt + data->printOffset + data->printLength > got) {
        throw Error("cannot read " + path + ": not a symbolic link");
    }
    const WCHAR* printName = data->names + data->printOffset / sizeof(WCHAR);
    return Narrow(std::wstring_view(printName, data->printLength / sizeof(WCHAR)));
}

// Whether the file starts with "#!", "MZ" or the ELF magic; false when it cannot be read.
bool StartsAsProgram(const std::string& path) {
    const OwnedHandle file{CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file.Valid()) return false;
    char start[4] = {};
    DWORD got = 0;
    if (!ReadFile(file.get(), start, sizeof start, &got, nullptr)) return false;
    const bool scriptOrWindowsProgram =
        got >= 2 && ((start[0] == '#' && start[1] == '!') || (start[0] == 'M' && start[1] == 'Z'));
    return scriptOrWindowsProgram || (got == 4 && std::memcmp(start,
                                                              "\x7f"
                                                              "ELF",
                                                              4) == 0);
}

}  // namespace

FileFacts ReadFileFacts(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA status{};
    if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &status)) {
        throw Error("cannot read " + path + ": " + SystemMessage(GetLastError()));
    }
    FileFacts facts;
    const DWORD attributes = status.dwFileAttributes;
    facts.modified = UnixSeconds(status.ftLastWriteTime);
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        facts.kind = FileKind::Link;
        facts.mode = 0777;
        facts.linkTarget = LinkTarget(path);
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        facts.kind = FileKind::Folder;
        facts.mode = 0755;
    } else {
        facts.kind = FileKind::File;
        facts.mode = StartsAsProgram(path) ? 0755 : 0644;
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) facts.mode &= ~0222u;
        facts.size = (static_cast<std::uint64_t>(status.nFileSizeHigh) << 32) | status.nFileSizeLow;
    }
    return facts;
}

}  // namespace autorun
