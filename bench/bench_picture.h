#pragma once
// The start-up benchmark's picture: a JPEG decoded to RGB with libjpeg, as the floors paint it
// and as the benchmark compares a window's pixels with it.
#include <string>
#include <vector>

namespace autorun::bench {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3 bytes, rows top down

    const unsigned char* At(int x, int y) const {
        return rgb.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    }
};

// Decodes the JPEG file at `path`; throws std::runtime_error naming the file when it cannot be
// opened or is no JPEG (libjpeg's message).
RgbPicture DecodeJpegFile(const std::string& path);

// The same for JPEG bytes in memory.
RgbPicture DecodeJpegBytes(const std::string& bytes, const std::string& name);

}  // namespace autorun::bench
