/*
 * Bounds the work a JPEG could cost by looking only at its compressed bytes. JpegWorkAllowed takes
 * the scan count from CountJpegScans and weighs it against the size its caller passes, which
 * ReadJpegFrameSize can supply from the segment headers. No state is kept between calls.
 */
#include "view/jpeg_scans.h"

#include <cstring>

namespace autorun {

unsigned long CountJpegScans(const unsigned char* data, std::size_t size) {
    unsigned long scans = 0;
    const unsigned char* end = data + size;
    for (const unsigned char* at = data; at + 1 < end;) {
        const void* found = std::memchr(at, 0xFF, static_cast<std::size_t>(end - at - 1));
        if (found == nullptr) break;
        // Moves one byte only, so in FF FF DA the second FF is found next and the scan still
        // counts.
        at = static_cast<const unsigned char*>(found) + 1;
        if (*at == 0xDA) ++scans;
    }
    return scans;
}

bool ReadJpegFrameSize(const unsigned char* data, std::size_t size, unsigned* width, unsigned* height) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return false;          // a scan or the end before any frame
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(data[at + 2]) << 8 | data[at + 3];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven bytes hold the length itself, the precision, the height and the width; the
            // last byte read is at + 8.
            if (length < 7 || at + 9 > size) return false;
            *height = static_cast<unsigned>(data[at + 5]) << 8 | data[at + 6];
            *width = static_cast<unsigned>(data[at + 7]) << 8 | data[at + 8];
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

bool JpegWorkAllowed(unsigned long long width, unsigned long long height, const unsigned char* data, std::size_t size) {
    const unsigned long scans = CountJpegScans(data, size);
    // A 4096 x 4096 picture passes with 16 scans, exactly at the limit, and fails with 17.
    return scans <= kMaxJpegScans && width * height * scans <= kMaxJpegPixelScans;
}

}  // namespace autorun
