/*
 * Turns the bytes of a resource section into a flat list of resources and such a list back into
 * bytes. Reading walks the three table levels recursively, carrying one partly filled resource
 * down and storing a copy at each data entry. Writing first groups the list into a sorted tree,
 * then fills four separate buffers in one walk and corrects the offsets between them once their
 * sizes are known. Data addresses are relative to the loaded program while the other offsets count
 * from the section's start, so both directions need the section's own address.
 */
#include "authoring/resource_directory.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "authoring/little_endian.h"
#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::size_t kTableSize = 16, kEntrySize = 8, kDataEntrySize = 16;
// In an entry's first field this bit marks an offset to a text instead of a number; in its second
// field it marks another table instead of a data entry.
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::size_t kMostResources = 65536;
constexpr int kLevels = 3;  // type, name, language

// Walks the tables depth first and checks every offset with Need before reading there. The entry
// budget, the fixed depth and the set of resources already met bound the work whatever the bytes
// say. One object serves one Read, which uses up the budget and moves the result out.
class DirectoryReader {
public:
    DirectoryReader(std::string_view section, std::uint32_t rva)
        : section_(section), rva_(rva), entriesLeft_(section.size() / kEntrySize) {}

    std::vector<Resource> Read() {
        Resource path;
        ReadTable(0, 0, path);
        return std::move(resources_);
    }

private:
    // Compares the size with what remains after the offset, rather than adding the two, so no sum
    // can wrap around. A range that ends exactly at the section's end passes.
    void Need(std::uint64_t offset, std::uint64_t size, const char* what) const {
        if (offset > section_.size() || size > section_.size() - offset) {
            throw Error(std::string("its resource directory has ") + what + " outside its section");
        }
    }

    ResourceKey Key(std::uint32_t field) const {
        ResourceKey key;
        if (!(field & kHighBit)) {
            // The cast below would otherwise cut the number silently: 0x10003 would become 3.
            if (field > 0xFFFF) throw Error("its resource directory has a number above 65535");
            key.id = static_cast<std::uint16_t>(field);
            return key;
        }
        const std::uint32_t at = field & ~kHighBit;
        // The 16-bit length must itself lie inside the section before it can be read to check the
        // text. It counts UTF-16 units, not bytes, so a length of 5 needs 10 more bytes.
        Need(at, 2, "a name");
        const std::uint32_t length = ReadLittle(section_, at, 2);
        Need(at + 2, 2ull * length, "a name");
        key.named = true;
        for (std::uint32_t i = 0; i < length; ++i)
            key.name += static_cast<char16_t>(ReadLittle(section_, at + 2 + 2 * i, 2));
        return key;
    }

    // `path` is shared by the whole walk: each level replaces its own field before going deeper,
    // so at a data entry it holds the keys of the current branch.
    void ReadTable(std::uint32_t at, int level, Resource& path) {
        Need(at, kTableSize, "a table");
        // The header counts named and numbered entries separately. Only the sum matters here,
        // since Key tells the two kinds apart by the high bit.
        const std::uint32_t count = ReadLittle(section_, at + 12, 2) + ReadLittle(section_, at + 14, 2);
        Need(at + kTableSize, std::uint64_t{count} * kEntrySize, "a table");
        // Each entry has its 8 bytes: tables named twice (a loop, or a tree of billions of
        // paths) would visit more entries than the section holds.
        if (count > entriesLeft_) throw Error("its resource directory names one table more than once");
        // The budget is shared by all tables, not set per table: a section of 96 bytes allows 12
        // entries in total.
        entriesLeft_ -= count;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t entry = at + kTableSize + i * kEntrySize;
            const std::uint32_t name = ReadLittle(section_, entry, 4), target = ReadLittle(section_, entry + 4, 4);
            const bool table = target & kHighBit;
            // Types and names must lead to tables and languages to data. This also ends the
            // recursion at the third level, even where a table points back to itself.
            if (table != (level < kLevels - 1)) {
                throw Error("its resource directory is not the three levels of type, name and language");
            }
            if (level == 0) path.type = Key(name);
            if (level == 1) path.name = Key(name);
            if (level == 2) {
                const ResourceKey language = Key(name);
                if (language.named) throw Error("its resource directory names a language by a text");
                path.language = language.id;
                ReadData(target, path);
            } else {
                ReadTable(target & ~kHighBit, level + 1, path);
            }
        }
    }

    // Completes `path` with the data at this entry and appends a copy, leaving `path` free for the
    // next branch.
    void ReadData(std::uint32_t at, Resource& path) {
        Need(at, kDataEntrySize, "a data entry");
        const std::uint32_t rva = ReadLittle(section_, at, 4), size = ReadLittle(section_, at + 4, 4);
        // Has to come before the subtraction, which is unsigned and would wrap. With the section
        // at 0x4000, an address of 0x4120 means offset 0x120.
        if (rva < rva_) throw Error("its resource directory has data outside its section");
        Need(rva - rva_, size, "data");
        // Tested before adding, so resource number 65,536 is still accepted and the next one
        // throws.
        if (resources_.size() == kMostResources) throw Error("it holds more than 65,536 resources");
        // The unused half of a key keeps its default, so equal keys give equal tuples.
        const auto key = std::make_tuple(path.type.named, path.type.id, path.type.name, path.name.named, path.name.id,
                                         path.name.name, path.language);
        if (!seen_.insert(key).second) throw Error("its resource directory holds one resource twice");
        path.codePage = ReadLittle(section_, at + 8, 4);
        path.data = std::string(section_.substr(rva - rva_, size));
        resources_.push_back(path);
    }

    std::string_view section_;
    std::uint32_t rva_;
    // Entries that may still be visited; starts at the number that would fit if the section held
    // nothing else.
    std::size_t entriesLeft_;
    std::vector<Resource> resources_;
    std::set<std::tuple<bool, std::uint16_t, std::u16string, bool, std::uint16_t, std::u16string, std::uint16_t>> seen_;
};

// Named keys first, in the order met; then numbers ascending.
struct KeyOrder {
    std::vector<std::u16string> names;  // in the order met
    // The first part puts texts (0) before numbers (1); the second or third then orders within
    // each group. Texts met as B, A and numbers 5, 2 sort as B, A, 2, 5.
    std::tuple<int, std::size_t, std::uint16_t> Rank(const ResourceKey& key) const {
        if (!key.named) return {1, 0, key.id};
        return {0, static_cast<std::size_t>(std::find(names.begin(), names.end(), key.name) - names.begin()), 0};
    }
};

struct Language {
    std::uint16_t id;
    // Points into the caller's list, which must stay unchanged until the section is written.
    const Resource* resource;
};
struct Name {
    ResourceKey key;
    std::vector<Language> languages;
};
struct Type {
    ResourceKey key;
    std::vector<Name> names;
};

// Returns the item with this key, adding an empty one if there is none. The reference holds only
// until the next addition to the same vector.
template <typename T>
T& Find(std::vector<T>& items, const ResourceKey& key) {
    for (T& item : items) {
        if (item.key == key) return item;
    }
    items.push_back(T{key, {}});
    return items.back();
}

// Groups the flat list by type and name, then sorts each level. Resources of one type or name need
// not be adjacent in the list.
std::vector<Type> Tree(const std::vector<Resource>& resources) {
    KeyOrder order;
    for (const Resource& r : resources) {
        // Types and names share one list, so a text takes its rank from its first appearance in
        // either role.
        for (const ResourceKey* key : {&r.type, &r.name}) {
            if (key->named && std::find(order.names.begin(), order.names.end(), key->name) == order.names.end()) {
                order.names.push_back(key->name);
            }
        }
    }
    std::vector<Type> types;
    for (const Resource& r : resources) Find(Find(types, r.type).names, r.name).languages.push_back({r.language, &r});
    const auto byKey = [&](const auto& a, const auto& b) { return order.Rank(a.key) < order.Rank(b.key); };
    std::stable_sort(types.begin(), types.end(), byKey);
    for (Type& type : types) {
        std::stable_sort(type.names.begin(), type.names.end(), byKey);
        for (Name& name : type.names) {
            std::stable_sort(name.languages.begin(), name.languages.end(),
                             [](const Language& a, const Language& b) { return a.id < b.id; });
        }
    }
    return types;
}

// Lays tables out parent first while names, data entries and data collect in buffers of their own.
// Offsets into those buffers start out relative to the buffer, and the fields holding them are
// remembered so that Write can correct them afterwards. An object writes one section, as the
// buffers are not cleared.
class DirectoryWriter {
public:
    explicit DirectoryWriter(std::uint32_t rva) : rva_(rva) {}

    std::string Write(const std::vector<Type>& types) {
        // Where everything goes: the tables, then the names, the data entries and the data.
        std::size_t tables = TableSize(types.size());
        for (const Type& type : types) {
            tables += TableSize(type.names.size());
            for (const Name& name : type.names) tables += TableSize(name.languages.size());
        }
        // The full size is needed up front because the walk writes into places inside this buffer
        // and does not append to it.
        tables_.assign(tables, '\0');
        std::size_t nextTable = 0;
        Table(types, nextTable);
        // Names have any even length, but the data entries after them hold 32-bit fields. The
        // padding must precede the next line, which counts it.
        PadTo(names_, 4);
        const std::size_t entriesAt = tables + names_.size();
        std::size_t dataAt = entriesAt + entries_.size();
        // Must agree with the padding of `section` below, or every data address would be off. For
        // one resource with a name of one letter, tables take 72 bytes, names 4 and entries 16; 92
        // is rounded up to 96.
        dataAt += (8 - dataAt % 8) % 8;
        for (std::size_t i = 0; i < dataOffsets_.size(); ++i) {
            WriteLittle(entries_, i * kDataEntrySize, static_cast<std::uint32_t>(rva_ + dataAt + dataOffsets_[i]), 4);
        }
        Shift(nameFields_, tables, kHighBit);
        Shift(entryFields_, entriesAt, 0);
        std::string section = tables_ + names_ + entries_;
        PadTo(section, 8);
        return section + blob_;
    }

private:
    static std::size_t TableSize(std::size_t entries) { return kTableSize + kEntrySize * entries; }

    // Offsets written relative to the names or the data entries, made relative to the section.
    void Shift(const std::vector<std::size_t>& fields, std::size_t by, std::uint32_t flag) {
        for (std::size_t at : fields) {
            // The flag is taken off before adding and put back after: a name at 6 behind 72 bytes
            // of tables goes from 0x80000006 to 0x8000004E.
            const std::uint32_t offset = (ReadLittle(tables_, at, 4) & ~kHighBit) + static_cast<std::uint32_t>(by);
            WriteLittle(tables_, at, offset | flag, 4);
        }
    }

    // The entry's name field: a number, or where the name will be (corrected once the tables' size is known).
    void Key(std::size_t field, const ResourceKey& key) {
        if (!key.named) {
            WriteLittle(tables_, field, key.id, 4);
            return;
        }
        WriteLittle(tables_, field, static_cast<std::uint32_t>(names_.size()) | kHighBit, 4);
        nameFields_.push_back(field);
        // The length stands in front of the text, so no closing zero is written.
        AppendLittle(names_, static_cast<std::uint32_t>(key.name.size()), 2);
        for (char16_t c : key.name) AppendLittle(names_, c, 2);
    }

    template <typename Item>
    std::size_t Header(const std::vector<Item>& items, std::size_t& nextTable) {
        const std::size_t at = nextTable;
        // Claims this table's place before any child is written, so `nextTable` then points at
        // where the first child goes.
        nextTable += TableSize(items.size());
        std::uint32_t named = 0;
        for (const Item& item : items) named += item.key.named;
        WriteLittle(tables_, at + 12, named, 2);
        WriteLittle(tables_, at + 14, static_cast<std::uint32_t>(items.size()) - named, 2);
        return at;
    }

    void Table(const std::vector<Type>& types, std::size_t& nextTable) {
        const std::size_t at = Header(types, nextTable);
        for (std::size_t i = 0; i < types.size(); ++i) {
            const std::size_t entry = at + kTableSize + i * kEntrySize;
            Key(entry, types[i].key);
            // Must be written before the call below, which moves `nextTable` past the child and
            // everything under it.
            WriteLittle(tables_, entry + 4, static_cast<std::uint32_t>(nextTable) | kHighBit, 4);
            Table(types[i].names, nextTable);
        }
    }

    void Table(const std::vector<Name>& names, std::size_t& nextTable) {
        const std::size_t at = Header(names, nextTable);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::size_t entry = at + kTableSize + i * kEntrySize;
            Key(entry, names[i].key);
            WriteLittle(tables_, entry + 4, static_cast<std::uint32_t>(nextTable) | kHighBit, 4);
            Languages(names[i].languages, nextTable);
        }
    }

    void Languages(const std::vector<Language>& languages, std::size_t& nextTable) {
        const std::size_t at = nextTable;
        nextTable += TableSize(languages.size());
        // Languages are always numbers, so the count of named entries at offset 12 stays zero.
        WriteLittle(tables_, at + 14, static_cast<std::uint32_t>(languages.size()), 2);
        for (std::size_t i = 0; i < languages.size(); ++i) {
            const std::size_t entry = at + kTableSize + i * kEntrySize;
            WriteLittle(tables_, entry, languages[i].id, 4);
            // The data entry's offset is counted from the section's start once the names are placed.
            entryFields_.push_back(entry + 4);
            // Taken before Data appends the entry, so it is that entry's own offset. Without the
            // high bit it reads as data, not a table.
            WriteLittle(tables_, entry + 4, static_cast<std::uint32_t>(entries_.size()), 4);
            Data(*languages[i].resource);
        }
    }

    void Data(const Resource& resource) {
        // Entry i belongs to offset i here, which is how Write finds the address to fill in.
        dataOffsets_.push_back(blob_.size());
        AppendLittle(entries_, 0, 4);  // the RVA, once known
        // The true size, without the padding that follows the data.
        AppendLittle(entries_, static_cast<std::uint32_t>(resource.data.size()), 4);
        AppendLittle(entries_, resource.codePage, 4);
        AppendLittle(entries_, 0, 4);
        blob_ += resource.data;
        PadTo(blob_, 8);
    }

    std::uint32_t rva_;
    std::string tables_, names_, entries_, blob_;
    std::vector<std::size_t> nameFields_, entryFields_, dataOffsets_;
};

}  // namespace

bool operator==(const ResourceKey& a, const ResourceKey& b) {
    // Only the half that `named` selects counts; a leftover value in the other is ignored.
    return a.named == b.named && (a.named ? a.name == b.name : a.id == b.id);
}

std::vector<Resource> ReadResourceDirectory(std::string_view section, std::uint32_t sectionRva) {
    return DirectoryReader(section, sectionRva).Read();
}

std::string WriteResourceDirectory(const std::vector<Resource>& resources, std::uint32_t sectionRva) {
    return DirectoryWriter(sectionRva).Write(Tree(resources));
}

}  // namespace autorun
