#pragma once
// Where everything of an image lies, decided before a byte is written: the names of each
// entry in the ISO 9660 tree (with Rock Ridge) and the Joliet tree, the two path tables, the
// directories of both trees, the continuation area of the Rock Ridge entries that do not fit
// into their records, and the files' data, in that order after the volume descriptors.
//
// A file of 4 GiB or more lies in several extents, one after another, each described by a
// record of its own (ISO 9660 level 3). Symbolic links are in the Rock Ridge tree only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "authoring/iso_source_tree.h"

namespace autorun {

constexpr std::uint64_t kExtentMax = 0xFFFFF800;  // the largest whole-sector extent

// System Use entries of one record: what fits into it, and the rest in the continuation area.
struct SystemUse {
    std::string inside;
    std::string more;
    std::uint32_t moreExtent = 0;
    std::uint32_t moreOffset = 0;
    std::string Bytes() const;  // `inside`, and a CE entry when there is more
};

struct IsoItem {
    const IsoSourceNode* source = nullptr;
    std::size_t parent = 0;  // the folder holding it; the root holds itself
    std::string isoId;
    std::string jolietId;  // UCS-2 big-endian; empty for a link
    unsigned mode = 0;     // POSIX mode with its type
    std::uint32_t links = 1;
    std::int64_t time = 0;
    SystemUse use;  // of its record in its folder (for the root: of ".")
    // a folder
    std::vector<std::size_t> isoChildren, jolietChildren;  // in each tree's order
    std::uint32_t isoExtent = 0, isoSize = 0, jolietExtent = 0, jolietSize = 0;
    // a file
    std::uint32_t dataExtent = 0;

    bool Folder() const { return source->facts.kind == FileKind::Folder; }
    bool File() const { return source->facts.kind == FileKind::File; }
    std::uint64_t Size() const { return source->facts.size; }
};

struct PathTables {
    std::string little, big;
    std::uint32_t littleExtent = 0, bigExtent = 0;
};

struct IsoLayout {
    std::vector<IsoItem> items;                          // items[0] is the root
    std::vector<std::size_t> isoFolders, jolietFolders;  // each tree's folders, in path table order
    PathTables isoTables, jolietTables;
    std::vector<std::string> continuation;  // the continuation area, sector by sector
    std::uint32_t continuationExtent = 0;
    std::vector<std::size_t> files;  // in the order of their data
    std::uint32_t volumeSectors = 0;
    std::int64_t volumeTime = 0;
};

// Lays out the image of `tree`; `time`, when given, is every time in it, else each file's own
// (and the newest of them the volume's). Throws Error for a name Joliet cannot hold and for
// more folders than a path table can number.
IsoLayout LayOutIso(const IsoSourceNode& tree, std::optional<std::int64_t> time);

// A folder's directory in either tree, sector by sector (a record never crosses a sector's end).
std::vector<std::string> DirectorySectors(const IsoLayout& layout, std::size_t folder, bool joliet);

// The directory record of the root, as the volume descriptors hold it.
std::string RootRecord(const IsoLayout& layout, bool joliet);

}  // namespace autorun
