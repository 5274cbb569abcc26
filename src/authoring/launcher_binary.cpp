/*
 * Finds out which machine an ELF program is built for and the highest glibc version it requires.
 * InspectLauncher checks the magic, word size and byte order first, because the later reads assume
 * the 64-bit little-endian layout. ForEachVersionNeed then walks the section table and passes each
 * required version name to a callback, which keeps the highest by VersionLess. Offsets taken from
 * the file are read through ElfBytes, which throws an Error naming the path when one leads outside
 * the bytes.
 */
#include "authoring/launcher_binary.h"

#include <cstdint>

#include "platform/error.h"

namespace autorun {

namespace {

// ELF64 field offsets and constants (the System V ABI and its GNU extension for versions).
constexpr std::uint16_t kMachineX86_64 = 62;
constexpr std::uint16_t kMachineAarch64 = 183;
constexpr std::uint32_t kSectionVersionNeeds = 0x6ffffffe;  // SHT_GNU_verneed
constexpr std::size_t kSectionHeaderSize = 64;

// Keeps a view and a reference, not copies: the bytes and the path must outlive it.
class ElfBytes {
public:
    ElfBytes(std::string_view bytes, const std::string& path) : bytes_(bytes), path_(path) {}

    std::uint64_t Read(std::uint64_t offset, unsigned size) const {
        // Comparing the offset first keeps the subtraction from wrapping, and offset + size is
        // never formed, since a huge offset could overflow it. In 100 bytes, offset 98 with size 4
        // fails because 4 > 2.
        if (offset > bytes_.size() || size > bytes_.size() - offset) Fail("it ends early");
        std::uint64_t value = 0;
        // Goes from the last byte to the first, so the bytes 3e 00 give 0x003e, which is 62.
        for (unsigned i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes_[offset + i]);
        return value;
    }
    std::string_view Text(std::uint64_t offset) const {
        if (offset >= bytes_.size()) Fail("a name lies past its end");
        const std::string_view rest = bytes_.substr(offset);
        // Without a closing zero byte, find gives npos and the name runs to the end of the bytes.
        return rest.substr(0, rest.find('\0'));
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw Error(path_ + " is not a launcher program that can go on a medium: " + why);
    }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::string_view bytes_;
    const std::string& path_;
};

struct Section {
    std::uint32_t type;
    std::uint64_t offset;
    std::uint32_t link;
    std::uint32_t info;
};

// In a version needs section, `link` is the index of the section with the names and `info` is the
// number of entries.
Section ReadSection(const ElfBytes& elf, std::uint64_t header) {
    return {static_cast<std::uint32_t>(elf.Read(header + 4, 4)), elf.Read(header + 24, 8),
            static_cast<std::uint32_t>(elf.Read(header + 40, 4)), static_cast<std::uint32_t>(elf.Read(header + 44, 4))};
}

// Calls `need(versionName)` for each version the program asks of any library; each list ends
// at its count or at an entry that links to no next one.
template <typename Need>
void ForEachVersionNeed(const ElfBytes& elf, Need need) {
    const std::uint64_t sectionTable = elf.Read(0x28, 8);
    const std::uint64_t sectionCount = elf.Read(0x3c, 2);
    for (std::uint64_t i = 0; i < sectionCount; ++i) {
        const Section section = ReadSection(elf, sectionTable + i * kSectionHeaderSize);
        if (section.type != kSectionVersionNeeds) continue;
        if (section.link >= sectionCount) elf.Fail("its version section names no string table");
        const std::uint64_t strings = ReadSection(elf, sectionTable + section.link * kSectionHeaderSize).offset;
        // An entry holds its count of versions at 2, the distance to the first of them at 8 and
        // the distance to the next entry at 12. Distances count from the record that holds them,
        // not from the section's start.
        std::uint64_t entry = section.offset;
        for (std::uint32_t n = 0; n < section.info; ++n) {
            std::uint64_t aux = entry + elf.Read(entry + 8, 4);
            for (std::uint64_t k = elf.Read(entry + 2, 2); k > 0; --k) {
                need(elf.Text(strings + elf.Read(aux + 8, 4)));
                const std::uint64_t next = elf.Read(aux + 12, 4);
                // Zero means no further record; adding it would read the same one again until the
                // count ran out.
                if (next == 0) break;
                aux += next;
            }
            const std::uint64_t next = elf.Read(entry + 12, 4);
            if (next == 0) break;
            entry += next;
        }
    }
}

}  // namespace

bool VersionLess(std::string_view a, std::string_view b) {
    // A part that is missing counts as 0, so "2" and "2.0" are equal. For "2.4" and "2.35" the
    // first parts match and 4 < 35 decides, where comparing text would say the opposite. The
    // caller must pass digits and dots only.
    while (!a.empty() || !b.empty()) {
        std::uint64_t x = 0, y = 0;
        while (!a.empty() && a.front() != '.') x = x * 10 + static_cast<unsigned>(a.front() - '0'), a.remove_prefix(1);
        while (!b.empty() && b.front() != '.') y = y * 10 + static_cast<unsigned>(b.front() - '0'), b.remove_prefix(1);
        if (x != y) return x < y;
        if (!a.empty()) a.remove_prefix(1);
        if (!b.empty()) b.remove_prefix(1);
    }
    return false;
}

LauncherBinary InspectLauncher(std::string_view bytes, const std::string& path) {
    const ElfBytes elf(bytes, path);
    if (bytes.substr(0, 4) !=
        "\x7f"
        "ELF")
        elf.Fail("it is not an ELF program");
    if (elf.Read(4, 1) != 2 || elf.Read(5, 1) != 1) elf.Fail("it is not a 64-bit little-endian program");
    LauncherBinary binary;
    switch (elf.Read(0x12, 2)) {
        case kMachineX86_64: binary.machine = "x86_64"; break;
        case kMachineAarch64: binary.machine = "aarch64"; break;
        default: elf.Fail("it is made for a machine other than x86_64 or aarch64");
    }
    ForEachVersionNeed(elf, [&](std::string_view version) {
        if (version.rfind("GLIBC_", 0) != 0) return;
        const std::string_view number = version.substr(6);
        // Names such as GLIBC_PRIVATE carry no number, and VersionLess would compute nonsense from
        // letters.
        if (number.empty() || number.find_first_not_of("0123456789.") != std::string_view::npos) return;
        if (binary.glibcVersion.empty() || VersionLess(binary.glibcVersion, number)) binary.glibcVersion = number;
    });
    return binary;
}

}  // namespace autorun
