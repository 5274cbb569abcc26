/*
 * Builds the records of a ZIP archive as byte strings, field by field in the format's order,
 * through the LittleEndian builder. Values are cut to their fields' width, so a header is right
 * only for an entry that CheckClassicLimits accepts.
 */
#include "authoring/zip_records.h"

#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndOfCentralDirectorySignature = 0x06054B50;
constexpr std::uint16_t kVersionMadeBy = 20;
// Every entry carries this time: archives of the same files are the same bytes.
constexpr std::uint16_t kDosDate1980January1 = (0 << 9) | (1 << 5) | 1;

std::uint16_t VersionNeeded(ZipMethod method) { return method == ZipMethod::Deflated ? 20 : 10; }

class LittleEndian {
public:
    LittleEndian& u16(std::uint16_t v) { return put(v, 2); }
    // Takes 64 bits to spare callers a cast, but writes the low 32.
    LittleEndian& u32(std::uint64_t v) { return put(v, 4); }
    LittleEndian& bytes(const std::string& s) {
        out_ += s;
        return *this;
    }
    const std::string& str() const { return out_; }

private:
    LittleEndian& put(std::uint64_t v, int count) {
        // Lowest byte first: 0x04034B50 goes out as 50 4B 03 04.
        for (int i = 0; i < count; ++i) out_ += static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    std::string out_;
};

}  // namespace

void CheckClassicLimits(const ZipEntryRecord& entry) {
    if (entry.name.size() > 0xFFFF) throw Error(entry.name.substr(0, 80) + "...: name too long");
    if (entry.size > kMaxClassicValue || entry.compressedSize > kMaxClassicValue || entry.offset > kMaxClassicValue) {
        throw Error(entry.name + ": archives beyond 4 GB are not written by this tool");
    }
}

std::string LocalHeader(const ZipEntryRecord& entry) {
    LittleEndian h;
    // The zero flags mean that the CRC and sizes stand in this header, with no data descriptor
    // after the data. A header written before they are known can be overwritten in place, as its
    // length depends on the name alone.
    h.u32(kLocalHeaderSignature).u16(VersionNeeded(entry.method)).u16(0).u16(static_cast<std::uint16_t>(entry.method));
    h.u16(0).u16(kDosDate1980January1).u32(entry.crc).u32(entry.compressedSize).u32(entry.size);
    h.u16(static_cast<std::uint16_t>(entry.name.size())).u16(0).bytes(entry.name);
    return h.str();
}

std::string CentralHeader(const ZipEntryRecord& entry) {
    LittleEndian h;
    h.u32(kCentralHeaderSignature).u16(kVersionMadeBy).u16(VersionNeeded(entry.method)).u16(0);
    h.u16(static_cast<std::uint16_t>(entry.method)).u16(0).u16(kDosDate1980January1).u32(entry.crc);
    h.u32(entry.compressedSize).u32(entry.size);
    // No extra field, no comment, disk 0, no attributes.
    h.u16(static_cast<std::uint16_t>(entry.name.size())).u16(0).u16(0).u16(0).u16(0).u32(0);
    h.u32(entry.offset).bytes(entry.name);
    return h.str();
}

// The caller keeps the count within kMaxClassicEntries and the offset and size within
// kMaxClassicValue.
std::string EndOfCentralDirectory(std::size_t entries, std::uint64_t directoryOffset, std::uint64_t directorySize) {
    LittleEndian end;
    end.u32(kEndOfCentralDirectorySignature).u16(0).u16(0);
    // Entries on this disk, then in all: the same for an archive in one piece.
    end.u16(static_cast<std::uint16_t>(entries)).u16(static_cast<std::uint16_t>(entries));
    end.u32(directorySize).u32(directoryOffset).u16(0);
    return end.str();
}

}  // namespace autorun
