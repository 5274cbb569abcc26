#pragma once
// The Windows launcher's icon file: a disc drawn at 16, 24, 32, 48 and 256 pixels square, 32
// bits per pixel (alpha), the largest as PNG, in the .ico format that windres compiles into
// autorun.exe.
#include <string>

namespace autorun::artwork {

// Writes OUT.ico; throws std::runtime_error when it cannot.
void WriteLauncherIcon(const std::string& path);

}  // namespace autorun::artwork
