#pragma once
// Compressing a picture as a baseline JPEG: libjpeg on Linux, the system's imaging component on
// Windows (the two write different bytes for the same pixels).
#include <string>
#include <vector>

namespace autorun {

// rgb holds width x height pixels, three bytes each, row after row; quality is 1 to 100.
// Throws Error when the picture cannot be compressed.
std::string EncodeJpeg(const std::vector<unsigned char>& rgb, int width, int height, int quality);

}  // namespace autorun
