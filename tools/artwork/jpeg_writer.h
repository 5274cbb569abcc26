#pragma once
// Writes a raster as a baseline JPEG with three 8-bit components.
#include <string>

#include "raster.h"

namespace autorun::artwork {

// Throws std::runtime_error when the file cannot be written.
void WriteJpeg(const Raster& raster, const std::string& path, int quality = 92);

}  // namespace autorun::artwork
