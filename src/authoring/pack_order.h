#pragma once
// The order in which a pack writes its files. What the launcher reads before its window first
// shows goes together at the archive's start, so that a start from a disc reads it in one
// stretch after the directory: the properties texts of the launcher folder, then the pictures
// any of them names as MainImage, then those named as SecondImage (each picture followed by
// its @2x companion), then every other file. Each group keeps name order, so the same files
// always give the same archive. Picture names match ignoring the case of ASCII letters, as the
// launcher finds entries; a properties text that cannot be read orders nothing (the pack
// reports it when it reads the file).
#include <vector>

#include "authoring/pack_sources.h"

namespace autorun {

// `files` in name order (as PackableFiles gives them), reordered as above.
std::vector<PackSource> OrderForStart(std::vector<PackSource> files);

}  // namespace autorun
