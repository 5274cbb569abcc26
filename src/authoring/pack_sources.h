#pragma once
// The files a pack takes from a folder, and what it refuses there. A regular file is taken; a
// symbolic link is taken as the file it leads to when that file lies inside `boundary` (the
// medium project, or the folder packed); everything else is refused, not skipped: a link that
// leads outside the boundary (an archive would carry a file the author never put in the
// project, /etc/shadow for one), to nothing or to a folder, and anything that is neither a
// file, a folder nor a link (a FIFO, whose reading blocks; a device; a socket).
#include <cstdint>
#include <string>
#include <vector>

namespace autorun {

struct PackSource {
    std::string path;  // what is read: the file, or the file a link leads to
    std::string name;  // its name in the archive: relative to the folder, "/" between parts
    std::uint64_t size = 0;
};

struct PackRefusal {
    std::string name;    // relative to the folder, as PackSource::name; "." for the folder itself
    std::string reason;  // "is a FIFO", "is a symbolic link to /etc/shadow, outside ..."
};

struct PackSources {
    std::vector<PackSource> files;     // in name order
    std::vector<PackRefusal> refused;  // in name order
};

// Throws Error when the folder cannot be read.
PackSources ListPackSources(const std::string& folder, const std::string& boundary);

// The files to pack; throws Error naming what is refused, when anything is.
std::vector<PackSource> PackableFiles(const std::string& folder, const std::string& boundary);

}  // namespace autorun
