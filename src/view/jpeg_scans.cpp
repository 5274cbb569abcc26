#include "view/jpeg_scans.h"

#include <cstring>

namespace autorun {

unsigned long CountJpegScans(const unsigned char* data, std::size_t size) {
    unsigned long scans = 0;
    const unsigned char* end = data + size;
    for (const unsigned char* at = data; at + 1 < end;) {
        const void* found = std::memchr(at, 0xFF, static_cast<std::size_t>(end - at - 1));
        if (found == nullptr) break;
        at = static_cast<const unsigned char*>(found) + 1;
        if (*at == 0xDA) ++scans;
    }
    return scans;
}

bool JpegWorkAllowed(unsigned long long width, unsigned long long height, const unsigned char* data, std::size_t size) {
    const unsigned long scans = CountJpegScans(data, size);
    return scans <= kMaxJpegScans && width * height * scans <= kMaxJpegPixelScans;
}

}  // namespace autorun
