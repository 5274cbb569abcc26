#pragma once
// The launcher's JPEG decoder over libjpeg, without a toolkit: the faces draw what it decodes,
// the authoring tool checks pictures with it. Errors are libjpeg's message codes. Colour
// (YCbCr or RGB), greyscale, CMYK and YCCK pictures all come out as RGB, so that every
// picture the header accepts can also be drawn.
#include <cstddef>

#include "view/jpeg_scans.h"

namespace autorun {

// Larger pictures are refused as libjpeg refuses what it cannot allocate.
inline constexpr unsigned long kMaxJpegPixels = 64UL * 1024 * 1024;

// Reads the header: 0 and the size, or libjpeg's message code (53 "Not a JPEG file" for a ZIP
// or PNG, 42 for an empty buffer, out of memory for more than kMaxJpegPixels, image too big for
// more work than the scan limits allow).
int ReadJpegHeader(const unsigned char* data, std::size_t size, int* width, int* height);

// Decodes into rgb (width * height * 3 bytes, as the header said): 0, or libjpeg's message
// code. A stream cut short is only a warning: libjpeg fills the missing rows. The scan limits
// hold here too (a scan past them ends the decoding).
int DecodeJpegRgb(const unsigned char* data, std::size_t size, int width, int height, unsigned char* rgb);

// Decodes only the top-left `columns` x `rows` pixels (1 <= columns <= width, 1 <= rows <= height)
// into rgb (columns * rows * 3 bytes), as a window that shows only that part needs: the rows
// below it are not decoded, and each row is cut as it is read, so that beyond libjpeg's own
// buffers the decoding needs the part's memory, not the picture's. (A progressive picture
// still has libjpeg keep the coefficients of the whole picture.) Results as DecodeJpegRgb;
// out-of-range sizes give JERR_CONVERSION_NOTIMPL.
int DecodeJpegRgbPart(const unsigned char* data, std::size_t size, int width, int height, int columns, int rows,
                      unsigned char* rgb);

// One row of CMYK samples as RGB. Adobe's tools (and most others, after them) write CMYK
// inverted and mark it with their APP14 segment; without that mark the samples are taken as
// plain ink amounts.
void CmykRowToRgb(const unsigned char* cmyk, int width, bool inverted, unsigned char* rgb);

}  // namespace autorun
