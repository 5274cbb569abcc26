#pragma once
// The ISO image of a medium: ISO 9660 level 3 with Rock Ridge (names, modes and links as Linux
// shows them: readable by all, executable where the file was, owners 0) and Joliet (the names
// Windows shows). The same tree and time give the same bytes.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/progress.h"

namespace autorun {

struct IsoImageRequest {
    std::string tree;                  // the folder whose contents are the image's root
    std::string image;                 // the file to create; nothing may stand there
    std::string label;                 // the volume identifier (checked by CheckVolumeLabel)
    std::optional<std::int64_t> time;  // every time in the image; else each file's own
    ProgressReport progress;           // hears of the files' data written
};

// Writes the image. Throws Error saying what is wrong (a name Joliet cannot hold, a file that
// changed while it was read, a failed write); the partly written file is left to the caller.
void WriteIsoImage(const IsoImageRequest& request);

// SOURCE_DATE_EPOCH (seconds since 1970) when it is set; throws Error when it is no such number.
std::optional<std::int64_t> SourceDateEpoch();

}  // namespace autorun
