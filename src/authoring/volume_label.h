#pragma once
// The volume label of a medium's ISO 9660 image (its volume identifier).
#include <string>

namespace autorun {

constexpr std::size_t kVolumeLabelMax = 32;

// Throws Error saying what is wrong unless the label has 1 to 32 characters, each a printable
// ASCII character (letters, digits, blanks, punctuation).
void CheckVolumeLabel(const std::string& label);

}  // namespace autorun
