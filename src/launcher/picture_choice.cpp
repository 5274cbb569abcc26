/*
 * Picks the JPEG bytes for a page picture, and lists the entries that choice may read.
 * ChoosePicture and PictureEntries ask PrefersDoubleSizePicture the same question, so they must
 * change together or the list no longer matches the reads.
 */
#include "launcher/picture_choice.h"

#include "config/entry_limits.h"
#include "view/display_scale.h"
#include "view/jpeg_scans.h"

namespace autorun {

namespace {

bool FrameSize(const std::string& bytes, unsigned* width, unsigned* height) {
    return ReadJpegFrameSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), width, height);
}

bool IsTwiceTheSize(const std::string& single, const std::string& twice) {
    unsigned width = 0, height = 0, twiceWidth = 0, twiceHeight = 0;
    // Either size being unreadable gives false. Both sides must match exactly: 320x240 accepts
    // 640x480 but not 640x481.
    return FrameSize(single, &width, &height) && FrameSize(twice, &twiceWidth, &twiceHeight) &&
           twiceWidth == 2 * width && twiceHeight == 2 * height;
}

}  // namespace

ChosenPicture ChoosePicture(ZipReader& archive, const std::string& entry, double scaleFactor) {
    ChosenPicture chosen{archive.Extract(entry, kPictureLimit), 1};
    // Without the configured picture there is nothing to compare a companion with, so it is not
    // looked for.
    if (chosen.jpegBytes.empty() || !PrefersDoubleSizePicture(scaleFactor)) return chosen;
    std::optional<std::string> twice = archive.ExtractIfPresent(DoubleSizePictureName(entry), kPictureLimit);
    if (twice && IsTwiceTheSize(chosen.jpegBytes, *twice)) chosen = {std::move(*twice), 2};
    return chosen;
}

std::vector<std::string> PictureEntries(const std::string (&entries)[2], double scaleFactor) {
    std::vector<std::string> names;
    for (const std::string& entry : entries) {
        names.push_back(entry);
        if (PrefersDoubleSizePicture(scaleFactor)) names.push_back(DoubleSizePictureName(entry));
    }
    return names;
}

}  // namespace autorun
