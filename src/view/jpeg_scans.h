#pragma once
// How many scans a JPEG stream holds, without decoding it: each scan starts with the marker
// 0xFF 0xDA, which entropy-coded data never contains (a 0xFF there is followed by 0x00 or a
// restart marker). Fill bytes (more 0xFF before a marker) are counted through. The count is
// an upper bound: a marker inside an embedded thumbnail counts too.
#include <cstddef>

namespace autorun {

// A decoder passes over every block once for each scan, and a scan that codes all blocks as
// one end-of-band run takes a few bytes: a picture of many such scans keeps the decoder busy
// for minutes. Pictures with more scans, or more pixels times scans, than these are refused
// (with JERR_IMAGE_TOO_BIG, libjpeg's "image too big"): about half a second of decoding here.
inline constexpr unsigned long kMaxJpegScans = 100;
inline constexpr unsigned long long kMaxJpegPixelScans = 256ULL * 1024 * 1024;

// libjpeg's message code for "image too big" (JERR_IMAGE_TOO_BIG), the error such a picture gives.
inline constexpr int kJpegImageTooBig = 41;

unsigned long CountJpegScans(const unsigned char* data, std::size_t size);

// The frame's size from its first start-of-frame marker, walking the segments from the start
// of the image; false when the bytes hold none before the first scan. (A decoder that has no
// word for the scans, as the Windows imaging component, is asked nothing before the limits
// are checked on it.)
bool ReadJpegFrameSize(const unsigned char* data, std::size_t size, unsigned* width, unsigned* height);

// Whether decoding a picture of this size and these bytes stays within the limits above.
bool JpegWorkAllowed(unsigned long long width, unsigned long long height, const unsigned char* data, std::size_t size);

}  // namespace autorun
