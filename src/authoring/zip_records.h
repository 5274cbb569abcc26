#pragma once
// The records of a classic ZIP archive as the authoring tool writes them: a local header before
// each entry's data, a central directory after them, its end record.
#include <cstdint>
#include <string>
#include <vector>

namespace autorun {

enum class ZipMethod : std::uint16_t { Stored = 0, Deflated = 8 };

struct ZipEntryRecord {
    std::string name;  // "/" between parts
    ZipMethod method = ZipMethod::Deflated;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;  // of its local header
};

inline constexpr std::uint64_t kMaxClassicValue = 0xFFFFFFFFu;
inline constexpr std::size_t kMaxClassicEntries = 0xFFFF;

// Throw Error for values beyond the classic format (4 GB, 65,535 entries, 65,535-byte names).
void CheckClassicLimits(const ZipEntryRecord& entry);

std::string LocalHeader(const ZipEntryRecord& entry);
std::string CentralHeader(const ZipEntryRecord& entry);
std::string EndOfCentralDirectory(std::size_t entries, std::uint64_t directoryOffset, std::uint64_t directorySize);

}  // namespace autorun
