#pragma once
// The launcher's JPEG decoder over libjpeg, without a toolkit: the faces draw what it decodes,
// the authoring tool checks pictures with it. Errors are libjpeg's message codes.
#include <cstddef>

namespace autorun {

// Larger pictures are refused as libjpeg refuses what it cannot allocate.
inline constexpr unsigned long kMaxJpegPixels = 64UL * 1024 * 1024;

// Reads the header: 0 and the size, or libjpeg's message code (53 "Not a JPEG file" for a ZIP
// or PNG, 42 for an empty buffer, out of memory for more than kMaxJpegPixels).
int ReadJpegHeader(const unsigned char* data, std::size_t size, int* width, int* height);

// Decodes into rgb (width * height * 3 bytes, as the header said): 0, or libjpeg's message
// code. A stream cut short is only a warning: libjpeg fills the missing rows.
int DecodeJpegRgb(const unsigned char* data, std::size_t size, int width, int height, unsigned char* rgb);

}  // namespace autorun
