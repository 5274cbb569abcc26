#pragma once
// The ISO image of a medium, written by xorriso: Rock Ridge (modes kept, owners 0) for Linux,
// Joliet with long names for Windows.
#include <string>

namespace autorun {

// Runs `xorriso -as mkisofs -r -J -joliet-long -V LABEL -o IMAGE TREE`. Throws Error when
// xorriso is not installed or fails (with the end of what it said).
void WriteIsoImage(const std::string& tree, const std::string& image, const std::string& label);

}  // namespace autorun
