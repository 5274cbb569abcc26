#pragma once
// The Windows launcher's icon file: a disc drawn at 32 x 32 and 16 x 16 pixels, 32 bits per
// pixel (alpha), in the .ico format that windres compiles into autorun.exe.
#include <string>

namespace autorun::artwork {

// Writes OUT.ico; throws std::runtime_error when it cannot.
void WriteLauncherIcon(const std::string& path);

}  // namespace autorun::artwork
