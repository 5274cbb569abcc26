#pragma once
// Which of a page picture's two entries the window draws: on a screen of 1.5 times the
// standard density or more, the medium's `NAME@2x.EXT` beside `NAME.EXT` when it is exactly
// twice the size; otherwise the picture the configuration names, which the window scales.
#include <string>
#include <vector>

#include "platform/zip/zip_reader.h"

namespace autorun {

struct ChosenPicture {
    std::string jpegBytes;  // empty when the archive holds no such picture
    int density = 1;        // picture pixels per configured pixel: 1, or 2 for the @2x picture
};

// Reads the picture entry `entry` (and its @2x companion when `scaleFactor` asks for it).
// Throws Error as ZipReader::Extract does for a damaged or oversized entry. A companion of
// another size, or whose size cannot be read, is passed over (`autorun-disc check` reports it).
ChosenPicture ChoosePicture(ZipReader& archive, const std::string& entry, double scaleFactor);

// The entries ChoosePicture may read for each of `entries` at `scaleFactor`: to be read in
// one go before it runs (ZipReader::HoldEntries).
std::vector<std::string> PictureEntries(const std::string (&entries)[2], double scaleFactor);

}  // namespace autorun
