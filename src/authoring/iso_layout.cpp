/*
 * Plans an ISO image to the sector before a byte of it is written, for the ISO 9660 and the Joliet
 * view together. Planner flattens the source tree into a list of items that refer to each other by
 * index, names and sorts each folder's children, prepares the Rock Ridge entries and then gives
 * out extents one after another. The steps build on each other: sizes follow from names and
 * entries, and an extent can be given only when the sizes before it are known. DirectorySectors
 * serves twice, here to measure a folder and later to write it.
 */
#include "authoring/iso_layout.h"

#include <algorithm>
#include <deque>

#include "authoring/iso_names.h"
#include "authoring/iso_records.h"
#include "platform/error.h"

namespace autorun {

namespace {

constexpr unsigned kFolderType = 0040000;
constexpr unsigned kFileType = 0100000;
constexpr unsigned kLinkType = 0120000;
constexpr std::size_t kFoldersMax = 65535;      // path table parent numbers have 16 bits
constexpr std::uint32_t kFirstFreeSector = 19;  // after the system area and three descriptors

// Rounds up: 0 bytes take no sector, 1 byte takes one, 2049 bytes take two.
std::uint32_t Sectors(std::uint64_t bytes) { return static_cast<std::uint32_t>((bytes + kSector - 1) / kSector); }

// As the image shows it to every reader: readable by all, executable by all when by anyone,
// writable by none.
unsigned ModeOf(const FileFacts& facts) {
    if (facts.kind == FileKind::Folder) return kFolderType | 0555;
    if (facts.kind == FileKind::Link) return kLinkType | 0777;
    // For example 0700 becomes 0555 and 0640 becomes 0444.
    return kFileType | ((facts.mode & 0111) != 0 ? 0555 : 0444);
}

// Shares the entries between the directory record and the continuation area. If all fit into
// `room`, nothing spills and no space is kept for the CE entry that points to the rest. Otherwise
// entries stay inside while that entry still fits, and after the first one moved out all others
// follow, which keeps their order. With room 100, a CE entry of 28 and entries of 60, 35 and 10
// (105 in all), the 60 stays; the 10 would still fit but goes out behind the 35.
SystemUse Split(const std::vector<std::string>& entries, std::size_t room, const std::string& path) {
    SystemUse use;
    std::size_t total = 0;
    for (const std::string& entry : entries) total += entry.size();
    bool spilled = total > room;
    for (const std::string& entry : entries) {
        if (!spilled || (use.more.empty() && use.inside.size() + entry.size() + kSuspCELength <= room)) {
            use.inside += entry;
        } else {
            use.more += entry;
        }
    }
    // One CE entry points to all of the spilled text, and PlaceContinuation keeps that text within
    // one sector.
    if (use.more.size() > kSector) throw Error(path + " has a name or link too long for the image");
    return use;
}

std::vector<std::string> RockRidgeEntries(const IsoItem& item) {
    // Split spills from the end, so mode and time, put first, are the last to leave the record.
    std::vector<std::string> entries = {RripPX(item.mode, item.links), RripTF(item.time)};
    for (std::string& nm : RripNM(item.source->name)) entries.push_back(std::move(nm));
    if (item.source->facts.kind == FileKind::Link) {
        for (std::string& sl : RripSL(item.source->facts.linkTarget)) entries.push_back(std::move(sl));
    }
    return entries;
}

class Planner {
public:
    Planner(const IsoSourceNode& tree, std::optional<std::int64_t> time) : time_(time) {
        layout_.volumeTime = time.value_or(0);
        // The root gets index 0 and is its own parent; the path tables and its ".." record rely on
        // that.
        Add(tree, 0);
    }

    IsoLayout Plan() {
        Name();
        layout_.isoFolders = Breadth(false);
        layout_.jolietFolders = Breadth(true);
        // One check covers both views: Joliet leaves out links but no folder. It has to come
        // before Place, which cuts the folder numbers to 16 bits.
        if (layout_.isoFolders.size() > kFoldersMax) {
            throw Error("the medium has " + std::to_string(layout_.isoFolders.size()) +
                        " folders; an image holds at most " + std::to_string(kFoldersMax));
        }
        PlanSystemUse();
        Place();
        return std::move(layout_);
    }

private:
    std::size_t Add(const IsoSourceNode& node, std::size_t parent) {
        const std::size_t index = layout_.items.size();
        layout_.items.emplace_back();
        IsoItem& item = layout_.items.back();
        item.source = &node;
        item.parent = parent;
        item.mode = ModeOf(node.facts);
        item.time = time_.value_or(node.facts.modified);
        // Without a given time the volume bears the latest one in the tree, and at least 0.
        if (!time_) layout_.volumeTime = std::max(layout_.volumeTime, item.time);
        std::vector<std::size_t> children;
        // The recursion appends to layout_.items, which can move its elements, so `item` must not
        // be used from here on and the rest is stored by index.
        for (const IsoSourceNode& child : node.children) children.push_back(Add(child, index));
        std::uint32_t subfolders = 0;
        for (std::size_t child : children) subfolders += layout_.items[child].Folder() ? 1 : 0;
        // A folder is linked from its parent, from its own "." and from the ".." of each
        // subfolder: three subfolders make 5.
        layout_.items[index].links = node.facts.kind == FileKind::Folder ? 2 + subfolders : 1;
        layout_.items[index].isoChildren = children;
        return index;
    }

    void Name() {
        for (IsoItem& folder : layout_.items) {
            if (!folder.Folder()) continue;
            std::vector<IsoNameSource> sources;
            for (std::size_t child : folder.isoChildren) {
                const IsoItem& item = layout_.items[child];
                sources.push_back({item.source->name, item.Folder()});
            }
            // ids[i] belongs to isoChildren[i] only until the sort below, so the names are handed
            // out first.
            const std::vector<std::string> ids = IsoIdentifiers(sources);
            std::vector<std::size_t> joliet;
            for (std::size_t i = 0; i < ids.size(); ++i) {
                IsoItem& item = layout_.items[folder.isoChildren[i]];
                item.isoId = ids[i];
                // Joliet cannot record a symbolic link, so a link gets an ISO identifier only and
                // is missing from jolietChildren.
                if (item.source->facts.kind == FileKind::Link) continue;
                item.jolietId = JolietIdentifier(item.source->name, Relative(folder.isoChildren[i]));
                joliet.push_back(folder.isoChildren[i]);
            }
            SortBy(folder.isoChildren, &IsoItem::isoId);
            SortBy(joliet, &IsoItem::jolietId);
            folder.jolietChildren = std::move(joliet);
        }
    }

    // The item's path inside the image, as its messages name it.
    std::string Relative(std::size_t index) const {
        std::string path = layout_.items[index].source->name;
        // Stops before the root, whose own name is no part of the path: file b in folder a gives
        // "a/b".
        for (std::size_t at = layout_.items[index].parent; at != 0; at = layout_.items[at].parent) {
            path = layout_.items[at].source->name + "/" + path;
        }
        return path;
    }

    void SortBy(std::vector<std::size_t>& children, std::string IsoItem::*id) {
        // std::string compares unsigned bytes, which for the big-endian names of Joliet is the
        // order of their 16-bit units.
        std::sort(children.begin(), children.end(),
                  [&](std::size_t a, std::size_t b) { return layout_.items[a].*id < layout_.items[b].*id; });
    }

    // Folders level by level, each level in the order of its parents, then of its names: the
    // order of a path table.
    std::vector<std::size_t> Breadth(bool joliet) const {
        std::vector<std::size_t> order = {0};
        // `order` is queue and result at once, and the loop runs on while it grows. A root with
        // folders a and b, where a holds c, gives root, a, b, c.
        for (std::size_t at = 0; at < order.size(); ++at) {
            const IsoItem& folder = layout_.items[order[at]];
            for (std::size_t child : joliet ? folder.jolietChildren : folder.isoChildren) {
                if (layout_.items[child].Folder()) order.push_back(child);
            }
        }
        return order;
    }

    void PlanSystemUse() {
        for (std::size_t i = 1; i < layout_.items.size(); ++i) {
            IsoItem& item = layout_.items[i];
            item.use = Split(RockRidgeEntries(item), SystemUseRoom(item.isoId.size()), Relative(i));
        }
        IsoItem& root = layout_.items[0];
        // The root's entries go into its own "." record, whose identifier is one byte long. SP
        // must stand first there, since readers recognise the system use entries by it.
        root.use = Split({SuspSP(), RripPX(root.mode, root.links), RripTF(root.time), SuspER()}, SystemUseRoom(1),
                         root.source->path);
    }

    // Gives out extents in the order in which the image is written: path tables, ISO folders,
    // continuation area, Joliet folders, file data. `next` is the first sector still free.
    void Place() {
        std::uint32_t next = kFirstFreeSector;
        PlaceTables(next);
        for (std::size_t folder : layout_.isoFolders) {
            // Only the number of sectors counts here. The records still carry unset extents, but
            // these fields have a fixed width, so the number stays right when they are filled in.
            layout_.items[folder].isoSize =
                static_cast<std::uint32_t>(DirectorySectors(layout_, folder, false).size()) * kSector;
            layout_.items[folder].isoExtent = next;
            next += Sectors(layout_.items[folder].isoSize);
        }
        PlaceContinuation(next);
        for (std::size_t folder : layout_.jolietFolders) {
            layout_.items[folder].jolietSize =
                static_cast<std::uint32_t>(DirectorySectors(layout_, folder, true).size()) * kSector;
            layout_.items[folder].jolietExtent = next;
            next += Sectors(layout_.items[folder].jolietSize);
        }
        PlaceData(next);
        FillTables(layout_.isoTables, false);
        FillTables(layout_.jolietTables, true);
    }

    // Once the folders have their extents, the tables can name them (their sizes stay).
    void FillTables(PathTables& tables, bool joliet) const {
        const PathTables filled = BuildPathTables(layout_, joliet);
        // Copied field by field, because `filled` has no extents for the tables and those set by
        // PlaceTables must stay.
        tables.little = filled.little;
        tables.big = filled.big;
    }

    // The path tables' sizes depend on the names only; their extents come first.
    void PlaceTables(std::uint32_t& next) {
        const PathTables iso = Tables(false), joliet = Tables(true);
        for (auto [tables, source] : {std::pair{&layout_.isoTables, &iso}, std::pair{&layout_.jolietTables, &joliet}}) {
            *tables = *source;
            // A table of 3000 bytes takes two sectors: the first little-endian one then starts at
            // 19, its big-endian twin at 21 and the next table at 23.
            tables->littleExtent = next;
            next += Sectors(tables->little.size());
            tables->bigExtent = next;
            next += Sectors(tables->big.size());
        }
    }

    PathTables Tables(bool joliet) const { return BuildPathTables(layout_, joliet); }

    void PlaceContinuation(std::uint32_t& next) {
        layout_.continuationExtent = next;
        for (IsoItem& item : layout_.items) {
            if (item.use.more.empty()) continue;
            // Texts of several items share a sector, but none is divided: with 1900 bytes used, a
            // text of 200 opens a new one. Split has made sure that it fits there.
            if (layout_.continuation.empty() || layout_.continuation.back().size() + item.use.more.size() > kSector) {
                layout_.continuation.emplace_back();
            }
            item.use.moreExtent = next + static_cast<std::uint32_t>(layout_.continuation.size()) - 1;
            item.use.moreOffset = static_cast<std::uint32_t>(layout_.continuation.back().size());
            layout_.continuation.back() += item.use.more;
        }
        next += static_cast<std::uint32_t>(layout_.continuation.size());
    }

    void PlaceData(std::uint32_t next) {
        for (std::size_t i = 0; i < layout_.items.size(); ++i) {
            IsoItem& item = layout_.items[i];
            // Items without data take no sector and stay out of layout_.files, the list the writer
            // copies from.
            if (!item.File() || item.Size() == 0) continue;
            item.dataExtent = next;
            // Sectors() would cut the count to 32 bits; `end` has 64, so an overrun is seen before
            // it is narrowed.
            const std::uint64_t end = next + (item.Size() + kSector - 1) / kSector;
            if (end > 0xFFFFFFFFu) throw Error("the medium is too large for an ISO image (more than 8 TiB)");
            next = static_cast<std::uint32_t>(end);
            layout_.files.push_back(i);
        }
        layout_.volumeSectors = next;
    }

public:
    static PathTables BuildPathTables(const IsoLayout& layout, bool joliet);

private:
    std::optional<std::int64_t> time_;
    IsoLayout layout_;
};

// Adds one folder to both tables, which differ only in byte order. An entry has 8 bytes before the
// identifier and is kept even in length: an identifier of 3 bytes gets one zero and makes 12.
void PutPathEntry(PathTables& tables, const std::string& id, std::uint32_t extent, std::uint16_t parent) {
    for (std::string* table : {&tables.little, &tables.big}) {
        const bool little = table == &tables.little;
        *table += static_cast<char>(id.size());
        *table += '\0';
        little ? PutLittle32(*table, extent) : PutBig32(*table, extent);
        little ? PutLittle16(*table, parent) : PutBig16(*table, parent);
        *table += id;
        if (id.size() % 2 != 0) *table += '\0';
    }
}

PathTables Planner::BuildPathTables(const IsoLayout& layout, bool joliet) {
    const std::vector<std::size_t>& folders = joliet ? layout.jolietFolders : layout.isoFolders;
    std::vector<std::uint16_t> number(layout.items.size(), 0);
    PathTables tables;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const IsoItem& folder = layout.items[folders[i]];
        // Numbers count from 1 in table order. A parent stands before its children there, so its
        // number is set by the time it is looked up; the root finds its own, 1.
        number[folders[i]] = static_cast<std::uint16_t>(i + 1);
        const std::string id = i == 0 ? std::string(1, '\0') : joliet ? folder.jolietId : folder.isoId;
        PutPathEntry(tables, id, joliet ? folder.jolietExtent : folder.isoExtent, number[folder.parent]);
    }
    return tables;
}

// Appends a record to the directory's sectors, starting a new sector where it would not fit.
void Append(std::vector<std::string>& sectors, const std::string& record) {
    if (sectors.empty() || sectors.back().size() + record.size() > kSector) sectors.emplace_back();
    sectors.back() += record;
}

RecordFields FolderFields(const IsoItem& folder, bool joliet) {
    RecordFields fields;
    fields.extent = joliet ? folder.jolietExtent : folder.isoExtent;
    fields.size = joliet ? folder.jolietSize : folder.isoSize;
    fields.time = folder.time;
    fields.folder = true;
    return fields;
}

void AppendEntry(std::vector<std::string>& sectors, const IsoItem& item, bool joliet) {
    RecordFields fields = item.Folder() ? FolderFields(item, joliet) : RecordFields{};
    fields.time = item.time;
    fields.identifier = joliet ? item.jolietId : item.isoId;
    if (!joliet) fields.systemUse = item.use.Bytes();
    // Folders, links and empty files need a single record. For the latter two, extent and size
    // stay as RecordFields sets them.
    if (!item.File() || item.Size() == 0) {
        Append(sectors, DirectoryRecord(fields));
        return;
    }
    std::uint64_t rest = item.Size();
    std::uint32_t extent = item.dataExtent;
    // A file larger than kExtentMax gets several records with the same identifier, all but the
    // last marked moreExtents. A size of twice kExtentMax plus 5 gives three, the last with size
    // 5. The extents follow each other without a gap, as WriteData copies the file in one run;
    // this needs kExtentMax to be a whole number of sectors.
    while (rest > 0) {
        const std::uint64_t piece = std::min(rest, kExtentMax);
        fields.extent = extent;
        fields.size = static_cast<std::uint32_t>(piece);
        fields.moreExtents = rest > piece;
        Append(sectors, DirectoryRecord(fields));
        extent += static_cast<std::uint32_t>(piece / kSector);
        rest -= piece;
    }
}

}  // namespace

// The length does not change when PlaceContinuation fills in moreExtent and moreOffset, so folders
// can be measured before that.
std::string SystemUse::Bytes() const {
    if (more.empty()) return inside;
    return inside + SuspCE(moreExtent, moreOffset, static_cast<std::uint32_t>(more.size()));
}

IsoLayout LayOutIso(const IsoSourceNode& tree, std::optional<std::int64_t> time) { return Planner(tree, time).Plan(); }

std::vector<std::string> DirectorySectors(const IsoLayout& layout, std::size_t index, bool joliet) {
    const IsoItem& folder = layout.items[index];
    const IsoItem& parent = layout.items[folder.parent];
    std::vector<std::string> sectors;
    RecordFields dot = FolderFields(folder, joliet);
    dot.identifier = std::string(1, '\0');
    RecordFields dotdot = FolderFields(parent, joliet);
    dotdot.identifier = std::string(1, '\1');
    if (!joliet) {
        // Only the root's "." carries its full entries. Any other folder has its name and the rest
        // in its record in the parent, so mode, links and time are enough here.
        dot.systemUse = index == 0 ? folder.use.Bytes() : RripPX(folder.mode, folder.links) + RripTF(folder.time);
        dotdot.systemUse = RripPX(parent.mode, parent.links) + RripTF(parent.time);
    }
    Append(sectors, DirectoryRecord(dot));
    Append(sectors, DirectoryRecord(dotdot));
    for (std::size_t child : joliet ? folder.jolietChildren : folder.isoChildren) {
        AppendEntry(sectors, layout.items[child], joliet);
    }
    // Filling up comes last, since Append judges the room left by the length of the text so far.
    for (std::string& sector : sectors) sector.resize(kSector, '\0');
    return sectors;
}

std::string RootRecord(const IsoLayout& layout, bool joliet) {
    // No system use is set, as the volume descriptor has just 34 bytes for this record: 33 and the
    // one-byte identifier.
    RecordFields fields = FolderFields(layout.items[0], joliet);
    fields.identifier = std::string(1, '\0');
    return DirectoryRecord(fields);
}

}  // namespace autorun
