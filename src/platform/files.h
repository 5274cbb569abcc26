#pragma once
// The boundary between the launcher's texts and the file system, and the file tests. The
// launcher's paths are ANSI bytes in code page `cp` with "\" between their parts. On Windows
// they reach the system's ANSI calls as they are (the conversions below are the identity,
// "\" stays, a drive root reads "D:"). On POSIX file names are UTF-8: a path is converted to
// UTF-8 as it leaves (bytes that are no character of the code page pass unchanged, so every
// name comes back as it went) and then every "\" becomes "/", which in UTF-8 never stands
// inside a character, so the trail byte 0x5C of a double-byte character stays part of it. Names coming in are converted back to the code page.
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace autorun {

// The current directory in code page `cp`, without a trailing "/" (the root gives the empty
// text); the empty text when it cannot be read. On POSIX the name is $PWD's when $PWD names the
// current directory (see start_directory.h), else the physical path.
std::string ReturnCurrentDirectory(CodePage cp);

// ANSI text as the file system's bytes, and back. A character of the file system's name that
// the code page lacks comes back as "?".
std::string ToFileSystemText(std::string_view ansi, CodePage cp);
std::string FromFileSystemText(std::string_view name, CodePage cp);

// The file system's text as UTF-8 for display; bytes that are no character show as U+FFFD.
std::string FileSystemTextToUtf8(std::string_view name);

// The launcher's path as the file system takes it: converted, then "\" -> "/".
std::string ToFileSystemPath(std::string_view path, CodePage cp);

// True when a file system object that is not a directory exists at the path.
bool IsFilePresent(std::string_view path, CodePage cp);

// The first bytes of a regular file, at most `limit` of them, and whether they are all it
// holds. Nothing for a missing or unreadable file and for anything that is not a regular
// file (a directory, a pipe that would block, a device without end).
struct FilePrefix {
    std::string bytes;
    bool whole = true;
};
std::optional<FilePrefix> ReadFilePrefix(const std::string& fileSystemPath, std::size_t limit);

// The whole of a regular file, as ReadFilePrefix without a limit. For the authoring tool's own
// inputs (the portable launcher it copies); what the launcher reads from a medium or the
// machine goes through ReadFilePrefix.
std::optional<std::string> ReadFileBytes(const std::string& fileSystemPath);

}  // namespace autorun
