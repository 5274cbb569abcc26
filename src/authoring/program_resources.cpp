/*
 * Reads the resource section out of a Windows program, or builds a copy of the program that holds
 * other resources. ReadLayout turns the headers into a Layout of file offsets and sections, which
 * the later steps use to find fields and data. For a replacement CheckMovable runs first;
 * ResourceSection then decides between AddResourceSection, which appends a section, and
 * RewriteResourceSection, which splices new data in and shifts what follows. Both change their own
 * copy of the Layout and end with WriteSizes, whose checksum has to come after the other edits.
 */
#include "authoring/program_resources.h"

#include <algorithm>
#include <cstdint>

#include "authoring/little_endian.h"
#include "authoring/windows_program.h"
#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kDebugEntrySize = 28;
// Indexes into the data directories. An entry is 8 bytes, an address and then a size; the
// certificate table has a file offset in place of the address, so code that shifts addresses must
// pass it by.
constexpr std::uint32_t kResourceTable = 2, kCertificateTable = 4, kDebugTable = 6;
constexpr std::uint32_t kInitializedData = 0x40, kResourceSectionFlags = 0x40000040;  // initialized data, readable
constexpr std::uint64_t kLargestProgram = 0x7FFFFFFF;

// `address` and `virtualSize` describe the section in memory, `rawAt` and `rawSize` its bytes in
// the file. `headerAt` is the header's own file offset, where WriteSectionHeader puts changed
// values back.
struct Section {
    std::string name;
    std::size_t headerAt = 0;
    std::uint32_t virtualSize = 0, address = 0, rawSize = 0, rawAt = 0, flags = 0;
    // A header may leave the virtual size 0; the raw size then stands in for it.
    std::uint64_t Span() const { return virtualSize != 0 ? virtualSize : rawSize; }
    bool Holds(std::uint32_t rva) const { return rva >= address && rva - address < Span(); }
};

struct Layout {
    std::size_t fileHeaderAt = 0, optionalAt = 0, directoriesAt = 0, tableAt = 0;
    std::uint32_t directoryCount = 0, sectionAlignment = 0, fileAlignment = 0, sizeOfHeaders = 0;
    std::vector<Section> sections;

    // PE32 and PE32+ have these three fields at the same distance from the optional header's
    // start, so the format makes no difference here.
    std::size_t ChecksumAt() const { return optionalAt + 64; }
    std::size_t SizeOfImageAt() const { return optionalAt + 56; }
    std::size_t InitializedDataAt() const { return optionalAt + 8; }
    std::size_t DirectoryAt(std::uint32_t index) const { return directoriesAt + 8 * index; }
};

[[noreturn]] void Refuse(const std::string& why) { throw Error(why); }

// `alignment` must not be 0, which ReadLayout makes sure of. 0x1234 at 0x200: 0x1433 / 0x200 is
// 10, which gives 0x1400; an aligned value stays as it is.
std::uint64_t AlignUp(std::uint64_t value, std::uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

Layout ReadLayout(std::string_view program) {
    const std::string fault = ReadWindowsProgramHeaders(program).fault;
    if (!fault.empty()) Refuse(fault);
    Layout layout;
    const std::size_t pe = ReadLittle(program, 0x3C, 4);
    layout.fileHeaderAt = pe + 4;
    layout.optionalAt = pe + 24;
    const std::size_t optionalSize = ReadLittle(program, layout.fileHeaderAt + 16, 2);
    const bool wide = ReadLittle(program, layout.optionalAt, 2) == 0x20B;
    const std::size_t countAt = layout.optionalAt + (wide ? 108 : 92);
    layout.directoryCount = ReadLittle(program, countAt, 4);
    layout.directoriesAt = countAt + 4;
    // 16 directories in PE32+ need 112 + 128 = 240 bytes. With a count beyond the declared header
    // size, DirectoryAt would point into the section table.
    if (layout.directoryCount > 16 ||
        layout.directoriesAt + 8 * layout.directoryCount > layout.optionalAt + optionalSize) {
        Refuse("its data directories do not fit its optional header");
    }
    layout.sectionAlignment = ReadLittle(program, layout.optionalAt + 32, 4);
    layout.fileAlignment = ReadLittle(program, layout.optionalAt + 36, 4);
    layout.sizeOfHeaders = ReadLittle(program, layout.optionalAt + 60, 4);
    if (layout.sectionAlignment == 0 || layout.fileAlignment == 0) Refuse("its section or file alignment is 0");
    layout.tableAt = layout.optionalAt + optionalSize;
    const std::size_t count = ReadLittle(program, layout.fileHeaderAt + 2, 2);
    for (std::size_t i = 0; i < count; ++i) {
        Section s;
        s.headerAt = layout.tableAt + i * kSectionHeaderSize;
        // A name of 8 characters has no closing zero in the file; the std::string copy supplies
        // one, and c_str() cuts a shorter name at its first zero.
        s.name = std::string(program.substr(s.headerAt, 8)).c_str();
        s.virtualSize = ReadLittle(program, s.headerAt + 8, 4);
        s.address = ReadLittle(program, s.headerAt + 12, 4);
        s.rawSize = ReadLittle(program, s.headerAt + 16, 4);
        s.rawAt = ReadLittle(program, s.headerAt + 20, 4);
        s.flags = ReadLittle(program, s.headerAt + 36, 4);
        layout.sections.push_back(s);
    }
    return layout;
}

// A directory past the program's count reads as 0, like an empty one, so callers need not test the
// count.
std::uint32_t DirectoryRva(std::string_view program, const Layout& layout, std::uint32_t index) {
    return index < layout.directoryCount ? ReadLittle(program, layout.DirectoryAt(index), 4) : 0;
}
std::uint32_t DirectorySize(std::string_view program, const Layout& layout, std::uint32_t index) {
    return index < layout.directoryCount ? ReadLittle(program, layout.DirectoryAt(index) + 4, 4) : 0;
}

// The index of the resource section; -1 when the program has no resources.
int ResourceSection(std::string_view program, const Layout& layout) {
    const std::uint32_t rva = DirectoryRva(program, layout, kResourceTable);
    if (rva == 0 && DirectorySize(program, layout, kResourceTable) == 0) return -1;
    for (std::size_t i = 0; i < layout.sections.size(); ++i) {
        const Section& s = layout.sections[i];
        // A replacement discards the section's old bytes, so the table must sit at the very start
        // of a section named .rsrc; further inside, or under another name, it is refused.
        if (s.address == rva && s.name == ".rsrc") return static_cast<int>(i);
        if (s.Holds(rva))
            Refuse("its resources lie inside its section " + s.name + ", not in a .rsrc section of their own");
    }
    Refuse("its resource table lies outside its sections");
}

std::uint64_t FileEnd(const Layout& layout) {
    std::uint64_t end = layout.sizeOfHeaders;
    for (const Section& s : layout.sections) {
        if (s.rawSize != 0) end = std::max<std::uint64_t>(end, std::uint64_t{s.rawAt} + s.rawSize);
    }
    return end;
}

// What would break if the program's bytes moved: data found by file offset, or by an address
// that nothing but the data directories records.
void CheckMovable(std::string_view program, const Layout& layout) {
    if (DirectorySize(program, layout, kCertificateTable) != 0) {
        Refuse(
            "it is signed, and a changed program would no longer match its signature (give it unsigned: "
            "--sign-pkcs12 signs the medium's copy)");
    }
    if (ReadLittle(program, layout.fileHeaderAt + 8, 4) != 0) Refuse("it carries a COFF symbol table (strip it first)");
    const std::uint64_t end = FileEnd(layout);
    if (program.size() > end)
        Refuse("it carries " + std::to_string(program.size() - end) + " bytes after its last section");
    // Overlap is refused too. The rewrite relies on this order when it takes the later entries of
    // the table as the sections at higher addresses.
    for (std::size_t i = 1; i < layout.sections.size(); ++i) {
        const Section &before = layout.sections[i - 1], &s = layout.sections[i];
        if (s.address < before.address + before.Span()) Refuse("its sections are not in the order of their addresses");
    }
    // File order must match address order as well, because the rewrite treats the bytes past the
    // old resource data as those of the sections that follow.
    std::uint64_t rawEnd = 0;
    for (const Section& s : layout.sections) {
        if (s.rawSize == 0) continue;
        if (s.rawAt < rawEnd) Refuse("its sections' data are not in the order of their addresses");
        rawEnd = std::uint64_t{s.rawAt} + s.rawSize;
    }
}

// The file offsets of the debug data, which a move would leave behind.
void CheckDebugDataBefore(std::string_view program, const Layout& layout, std::uint64_t movedFrom) {
    const std::uint32_t rva = DirectoryRva(program, layout, kDebugTable),
                        size = DirectorySize(program, layout, kDebugTable);
    if (size == 0) return;
    for (const Section& s : layout.sections) {
        if (!s.Holds(rva) || s.rawSize == 0) continue;
        // Turns the address into a file offset: in a section at address 0x2000 with its data at
        // 0x600, address 0x2040 is offset 0x640.
        const std::uint64_t at = std::uint64_t{s.rawAt} + (rva - s.address);
        if (at >= movedFrom || at + size > std::uint64_t{s.rawAt} + s.rawSize) break;
        // Bytes 24 to 27 of an entry hold the file offset of its data. Nothing updates that field,
        // so it must point before `movedFrom`; a size of 56 means two entries to check.
        for (std::uint64_t entry = at; entry + kDebugEntrySize <= at + size; entry += kDebugEntrySize) {
            if (ReadLittle(program, entry + 24, 4) >= movedFrom) Refuse("its debug data lies after its resources");
        }
        return;
    }
    Refuse("its debug data lies after its resources");
}

// `layout` must already hold the final sections, and the other header edits must be done, since
// the checksum covers the bytes of `out` as they stand.
void WriteSizes(std::string& out, const Layout& layout, std::int64_t initializedDataChange) {
    std::uint64_t imageEnd = layout.sizeOfHeaders;
    for (const Section& s : layout.sections) imageEnd = std::max(imageEnd, s.address + s.Span());
    WriteLittle(out, layout.SizeOfImageAt(), static_cast<std::uint32_t>(AlignUp(imageEnd, layout.sectionAlignment)), 4);
    const auto initialized =
        static_cast<std::int64_t>(ReadLittle(out, layout.InitializedDataAt(), 4)) + initializedDataChange;
    WriteLittle(out, layout.InitializedDataAt(), static_cast<std::uint32_t>(std::max<std::int64_t>(initialized, 0)), 4);
    WriteLittle(out, layout.ChecksumAt(), PeChecksum(out, layout.ChecksumAt()), 4);
}

// Bytes 24 to 35 of the header are left alone; for a new section they are already zero, because
// AddResourceSection accepts only an empty slot.
void WriteSectionHeader(std::string& out, const Section& s) {
    std::string name = s.name;
    name.resize(8, '\0');
    out.replace(s.headerAt, 8, name);
    WriteLittle(out, s.headerAt + 8, s.virtualSize, 4);
    WriteLittle(out, s.headerAt + 12, s.address, 4);
    WriteLittle(out, s.headerAt + 16, s.rawSize, 4);
    WriteLittle(out, s.headerAt + 20, s.rawAt, 4);
    WriteLittle(out, s.headerAt + 36, s.flags, 4);
}

// Pads with zeros: 0x2A1 bytes at 0x200 become 0x400. Callers keep the unpadded length for the
// virtual size.
std::string Sized(std::string bytes, std::uint32_t fileAlignment) {
    if (AlignUp(bytes.size(), fileAlignment) > kLargestProgram) Refuse("its resources would not fit a program");
    bytes.resize(AlignUp(bytes.size(), fileAlignment), '\0');
    return bytes;
}

// A new last section for a program without resources, its header after the others.
std::string AddResourceSection(std::string_view program, Layout layout, const std::vector<Resource>& resources) {
    if (layout.directoryCount <= kResourceTable) Refuse("it has no data directory for resources");
    Section s;
    s.headerAt = layout.tableAt + layout.sections.size() * kSectionHeaderSize;
    // The 40 bytes after the table must lie within the headers, be all zero and overlap no
    // section's data, or the new header could overwrite something in use.
    const bool room =
        s.headerAt + kSectionHeaderSize <= layout.sizeOfHeaders &&
        program.substr(s.headerAt, kSectionHeaderSize).find_first_not_of('\0') == std::string_view::npos &&
        std::all_of(layout.sections.begin(), layout.sections.end(), [&](const Section& other) {
            return other.rawSize == 0 || other.rawAt >= s.headerAt + kSectionHeaderSize;
        });
    if (!room) Refuse("its headers have no room for one more section");
    std::uint64_t imageEnd = layout.sizeOfHeaders;
    for (const Section& other : layout.sections) imageEnd = std::max(imageEnd, other.address + other.Span());
    s.name = ".rsrc";
    // Sections that end at 0x6234 with an alignment of 0x1000 put the new one at 0x7000. The
    // address is fixed before the directory is written because resource data entries hold image
    // addresses, not offsets in the section.
    s.address = static_cast<std::uint32_t>(AlignUp(imageEnd, layout.sectionAlignment));
    s.rawAt = static_cast<std::uint32_t>(AlignUp(program.size(), layout.fileAlignment));
    s.flags = kResourceSectionFlags;
    const std::string section = WriteResourceDirectory(resources, s.address);
    s.virtualSize = static_cast<std::uint32_t>(section.size());
    const std::string data = Sized(section, layout.fileAlignment);
    s.rawSize = static_cast<std::uint32_t>(data.size());
    std::string out(program);
    out.resize(s.rawAt, '\0');
    out += data;
    WriteSectionHeader(out, s);
    WriteLittle(out, layout.fileHeaderAt + 2, static_cast<std::uint32_t>(layout.sections.size() + 1), 2);
    WriteLittle(out, layout.DirectoryAt(kResourceTable), s.address, 4);
    WriteLittle(out, layout.DirectoryAt(kResourceTable) + 4, s.virtualSize, 4);
    layout.sections.push_back(s);
    WriteSizes(out, layout, s.rawSize);
    return out;
}

// The resource section rewritten in place; what follows it (.reloc alone) moves with its change in size.
std::string RewriteResourceSection(std::string_view program, Layout layout, std::size_t index,
                                   const std::vector<Resource>& resources) {
    Section& rsrc = layout.sections[index];
    for (std::size_t i = index + 1; i < layout.sections.size(); ++i) {
        if (layout.sections[i].name != ".reloc") {
            Refuse("its section " + layout.sections[i].name + " follows its resources (only .reloc can be moved)");
        }
    }
    const std::uint64_t oldRawEnd = std::uint64_t{rsrc.rawAt} + rsrc.rawSize;
    // What follows is shifted by the difference of the two raw sizes, so an old end off the
    // alignment could leave the next section's data off it too.
    if (index + 1 < layout.sections.size() && oldRawEnd % layout.fileAlignment != 0) {
        Refuse("its resource section does not end on its file alignment");
    }
    CheckDebugDataBefore(program, layout, rsrc.rawAt);
    const std::string section = WriteResourceDirectory(resources, rsrc.address);
    const std::string data = Sized(section, layout.fileAlignment);
    // Later sections move by whole aligned steps: an old span of 0x2345 and a new size of 0x3100
    // at 0x1000 give 0x4000 - 0x3000 = 0x1000. The change is negative when the section shrinks
    // enough and 0 when both round to the same size.
    const std::int64_t addressChange = static_cast<std::int64_t>(AlignUp(section.size(), layout.sectionAlignment)) -
                                       static_cast<std::int64_t>(AlignUp(rsrc.Span(), layout.sectionAlignment));
    // In the file the step is finer: at a file alignment of 0x200 the same sizes give 0x3200 -
    // 0x2400 = 0xE00.
    const std::int64_t rawChange = static_cast<std::int64_t>(data.size()) - rsrc.rawSize;
    std::string out(program.substr(0, rsrc.rawAt));
    out += data;
    out += program.substr(oldRawEnd);
    if (out.size() > kLargestProgram) Refuse("it would grow too large");
    // Data directories that point into a moved section move with it (the base relocation table).
    for (std::uint32_t d = 0; d < layout.directoryCount; ++d) {
        // This has to run before the section addresses change below, as Holds compares with the
        // old ones.
        const std::uint32_t rva = ReadLittle(program, layout.DirectoryAt(d), 4);
        if (d == kCertificateTable || rva == 0) continue;
        for (std::size_t i = index + 1; i < layout.sections.size(); ++i) {
            if (layout.sections[i].Holds(rva))
                WriteLittle(out, layout.DirectoryAt(d), static_cast<std::uint32_t>(rva + addressChange), 4);
        }
    }
    rsrc.virtualSize = static_cast<std::uint32_t>(section.size());
    rsrc.rawSize = static_cast<std::uint32_t>(data.size());
    WriteSectionHeader(out, rsrc);
    for (std::size_t i = index + 1; i < layout.sections.size(); ++i) {
        Section& s = layout.sections[i];
        s.address = static_cast<std::uint32_t>(s.address + addressChange);
        if (s.rawSize != 0) s.rawAt = static_cast<std::uint32_t>(s.rawAt + rawChange);
        WriteSectionHeader(out, s);
    }
    WriteLittle(out, layout.DirectoryAt(kResourceTable), rsrc.address, 4);
    WriteLittle(out, layout.DirectoryAt(kResourceTable) + 4, rsrc.virtualSize, 4);
    // Only the resource section changes its length, so `rawChange` is the whole difference, and it
    // counts only when the section is flagged as initialized data.
    WriteSizes(out, layout, (rsrc.flags & kInitializedData) ? rawChange : 0);
    return out;
}

}  // namespace

std::uint32_t PeChecksum(std::string_view program, std::size_t checksumAt) {
    // Adds little-endian 16-bit words; an odd last byte counts as a word with a zero high byte.
    // Folding the carry back after each word keeps the sum within 16 bits: 0xFFFF + 3 = 0x10002
    // becomes 3. `checksumAt` must be even, as `i` is.
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < program.size(); i += 2) {
        if (i == checksumAt || i == checksumAt + 2) continue;
        sum += i + 1 < program.size() ? ReadLittle(program, i, 2) : static_cast<unsigned char>(program[i]);
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint32_t>(sum + program.size());
}

// CheckMovable is not asked here, so a signed program's resources can be read though not replaced.
std::vector<Resource> ReadProgramResources(std::string_view program) {
    const Layout layout = ReadLayout(program);
    const int index = ResourceSection(program, layout);
    if (index < 0) return {};
    const Section& s = layout.sections[index];
    return ReadResourceDirectory(program.substr(s.rawAt, s.rawSize), s.address);
}

std::string ReplaceProgramResources(std::string_view program, const std::vector<Resource>& resources) {
    const Layout layout = ReadLayout(program);
    CheckMovable(program, layout);
    const int index = ResourceSection(program, layout);
    if (index < 0) return AddResourceSection(program, layout, resources);
    return RewriteResourceSection(program, layout, static_cast<std::size_t>(index), resources);
}

}  // namespace autorun
