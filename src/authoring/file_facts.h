#pragma once
// What the image writer needs to know of one object in a folder tree: its kind, permission
// bits, modification time and size, and where a symbolic link leads. A link is described
// itself, never the object it leads to.
#include <cstdint>
#include <string>

namespace autorun {

enum class FileKind { File, Folder, Link, Other };

struct FileFacts {
    FileKind kind = FileKind::Other;
    unsigned mode = 0;          // permission bits (07777)
    std::int64_t modified = 0;  // seconds since 1970-01-01 UTC
    std::uint64_t size = 0;     // bytes, for a file
    std::string linkTarget;     // for a link: the text it holds
};

// Throws Error "cannot read PATH: REASON" when the object cannot be examined.
FileFacts ReadFileFacts(const std::string& path);

}  // namespace autorun
