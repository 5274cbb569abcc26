// Decodes arbitrary bytes as the launcher's pictures are decoded: the header, then the pixels
// when the header allows them. The work limits keep every input within the fuzzer's timeout.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "view/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int width = 0, height = 0;
    if (autorun::ReadJpegHeader(data, size, &width, &height) != 0) return 0;
    // The fuzzer's memory limit is lower than the launcher's: big pictures are left to the tests.
    if (static_cast<unsigned long long>(width) * height > 4u << 20) return 0;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    (void)autorun::DecodeJpegRgb(data, size, width, height, rgb.data());
    return 0;
}
