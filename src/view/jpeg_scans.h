#pragma once
// How many scans a JPEG stream holds, without decoding it: each scan starts with the marker
// 0xFF 0xDA, which entropy-coded data never contains (a 0xFF there is followed by 0x00 or a
// restart marker). Fill bytes (more 0xFF before a marker) are counted through. The count is
// an upper bound: a marker inside an embedded thumbnail counts too.
#include <cstddef>

namespace autorun {

unsigned long CountJpegScans(const unsigned char* data, std::size_t size);

}  // namespace autorun
