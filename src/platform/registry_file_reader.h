#pragma once
// Reading the export file named by the environment.
#include <optional>
#include <string>

namespace autorun::registry_export {

// The bytes of a regular file; nothing for a missing or unreadable file and for anything that
// is not a regular file (a directory, a pipe that would block, a device without end).
std::optional<std::string> ReadRegularFile(const std::string& path);

}  // namespace autorun::registry_export
