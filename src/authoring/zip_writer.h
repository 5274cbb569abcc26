#pragma once
// The ZIP writer of the authoring tool: a directory tree packed into one archive.
#include <cstddef>
#include <string>
#include <vector>

#include "authoring/pack_sources.h"

#include "platform/progress.h"

namespace autorun {

// Packs every regular file under sourceDirectory into a new ZIP archive, named relative to
// sourceDirectory with "/" separators, in the order OrderForStart gives (pack_order.h: what
// the launcher reads first at the start, the rest in sorted order): deflated at level 6, or stored when
// deflating does not make an entry smaller. The entries are compressed on every core, each
// whole in memory, with at most a window of kPackWindowBytes of them in flight (and two buffers
// per core for the entry at hand); a file larger than kPackWholeFileLimit is deflated in 1 MiB
// pieces on every core when its turn comes, a few pieces in flight (see DeflateInPieces), so
// memory stays bounded whatever the files' sizes. The archive is written beside archivePath
// and renamed at the end: a failed pack leaves the earlier archive. Archives beyond 4 GB and
// 65,535 entries are refused (a file beyond 4 GB, and more files than that, before a byte is
// read). Returns the number of files. `report` hears of each entry as it
// is written. What the folder holds besides files is refused as PackableFiles says, with
// sourceDirectory as the boundary of links.
std::size_t PackDirectory(const std::string& sourceDirectory, const std::string& archivePath,
                          const ProgressReport& report = {});

// The same for files already listed (pack_sources.h).
std::size_t PackFiles(const std::vector<PackSource>& files, const std::string& archivePath,
                      const ProgressReport& report = {});

inline constexpr std::size_t kPackWindowBytes = 32u << 20;
inline constexpr std::size_t kPackWholeFileLimit = 8u << 20;

}  // namespace autorun
