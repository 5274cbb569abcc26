#pragma once
// PNG files of RGB pictures (8 bits a channel, no interlace), deflated with zlib.
#include <string>
#include <vector>

namespace autorun {

// The bytes of a PNG file of width x height pixels from rgb (rows top to bottom, 3 bytes a pixel).
std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgb);

}  // namespace autorun
