#pragma once
// The author's icon for a medium (autorun-disc medium --icon): Explorer shows it for the drive.
#include <string>
#include <string_view>

namespace autorun {

// Throws Error naming `path` unless the bytes are an icon file (.ico): the icon header, a
// directory of at least one image, and each image inside the file, a bitmap or a PNG.
void CheckIconFile(std::string_view bytes, const std::string& path);

}  // namespace autorun
