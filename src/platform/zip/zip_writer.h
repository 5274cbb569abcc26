#pragma once
// The ZIP writer of the authoring tool: a directory tree packed into one archive.
#include <cstddef>
#include <string>

namespace autorun {

// Packs every regular file under sourceDirectory into a new ZIP archive (deflated), named
// relative to sourceDirectory with "/" separators, in sorted order. Returns the number of files.
std::size_t PackDirectory(const std::string& sourceDirectory, const std::string& archivePath);

}  // namespace autorun
