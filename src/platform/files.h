#pragma once
// The current directory and file tests. In the launcher's texts "\" separates path parts;
// whenever a path reaches the file system every "\" becomes "/". (File names on this
// platform are UTF-8, where the byte of "\" never stands inside a character.)
#include <optional>
#include <string>
#include <string_view>

namespace autorun {

// The current directory without a trailing "/" (the root gives the empty text); the empty
// text when it cannot be read.
std::string ReturnCurrentDirectory();

// The launcher's path as the file system takes it: "\" -> "/".
std::string ToFileSystemPath(std::string_view path);

// True when a file system object that is not a directory exists at the path.
bool IsFilePresent(std::string_view path);

// The bytes of a regular file; nothing for a missing or unreadable file and for anything that
// is not a regular file (a directory, a pipe that would block, a device without end).
std::optional<std::string> ReadFileBytes(const std::string& fileSystemPath);

}  // namespace autorun
