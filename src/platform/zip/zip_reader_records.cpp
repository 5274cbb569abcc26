/*
 * Turns raw ZIP record bytes into plain structs and replaces saturated fields by their wider ZIP64
 * values. For the end of an archive, FindEndRecord gives the position that ParseEndRecord reads,
 * and ApplyZip64EndRecord then patches the result. For an entry, ParseCentralHeader comes first
 * and ApplyZip64Extra completes it. The functions keep no state between calls and do no file
 * access.
 */
#include "platform/zip/zip_reader_records.h"

#include "platform/zip/zip_reader_byte_order.h"

namespace autorun::zip {
namespace {

constexpr std::uint16_t kSaturated16 = 0xFFFF;
constexpr std::uint32_t kSaturated32 = 0xFFFFFFFF;
constexpr std::uint16_t kZip64ExtraId = 0x0001;

// Offsets inside the classic end record.
constexpr std::size_t kEndDisk = 4, kEndCentralDisk = 6, kEndEntries = 10, kEndCentralSize = 12, kEndCentralOffset = 16,
                      kEndCommentLength = 20;

std::string_view View(const unsigned char* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The data of the extra block `id` inside an extra field, if the block is whole.
std::optional<std::string_view> FindExtraBlock(std::string_view extra, std::uint16_t id) {
    std::size_t at = 0;
    // `at` never passes extra.size(), so the subtraction cannot wrap: a block is stepped over only
    // after its 4-byte head and its data were found to fit. A block with 8 data bytes moves `at`
    // on by 12.
    while (extra.size() - at >= 4) {
        auto* block = reinterpret_cast<const unsigned char*>(extra.data() + at);
        std::uint16_t blockId = ReadLe16(block);
        std::size_t length = ReadLe16(block + 2);
        if (length > extra.size() - at - 4) return std::nullopt;
        if (blockId == id) return extra.substr(at + 4, length);
        at += 4 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindEndRecord(const unsigned char* tail, std::size_t size) {
    if (size < kEndSize) return std::nullopt;
    std::optional<std::size_t> lastSignature;
    std::optional<std::size_t> lastFitting;
    // Starts at the last position with room for a whole record and ends with 0; the decrement sits
    // in the test because `at` is unsigned. With size 30 the first position tried is 8.
    for (std::size_t at = size - kEndSize + 1; at-- > 0;) {
        if (ReadLe32(tail + at) != kEndSignature) continue;
        std::size_t commentRoom = size - at - kEndSize;
        std::size_t commentLength = ReadLe16(tail + at + kEndCommentLength);
        if (commentLength == commentRoom) return at;
        // Scanning backwards, the first hit kept is the one nearest the end. The scan still goes
        // on, since signature bytes inside a comment could otherwise hide an earlier record whose
        // comment fits exactly.
        if (!lastSignature) lastSignature = at;
        if (!lastFitting && commentLength <= commentRoom) lastFitting = at;
    }
    return lastFitting ? lastFitting : lastSignature;
}

EndRecord ParseEndRecord(const unsigned char* record) {
    EndRecord end;
    end.disk = ReadLe16(record + kEndDisk);
    end.centralDisk = ReadLe16(record + kEndCentralDisk);
    end.entryCount = ReadLe16(record + kEndEntries);
    end.centralSize = ReadLe32(record + kEndCentralSize);
    end.centralOffset = ReadLe32(record + kEndCentralOffset);
    return end;
}

bool HasSaturatedField(const unsigned char* record) {
    return ReadLe16(record + kEndDisk) == kSaturated16 || ReadLe16(record + kEndCentralDisk) == kSaturated16 ||
           ReadLe16(record + kEndEntries) == kSaturated16 || ReadLe32(record + kEndCentralSize) == kSaturated32 ||
           ReadLe32(record + kEndCentralOffset) == kSaturated32;
}

std::optional<std::uint64_t> ParseZip64Locator(const unsigned char* locator) {
    if (ReadLe32(locator) != kZip64LocatorSignature) return std::nullopt;
    return ReadLe64(locator + 8);
}

bool IsZip64EndRecord(const unsigned char* record) { return ReadLe32(record) == kZip64EndSignature; }

// The tests read the classic bytes, not `end`, so a field with an ordinary value stays as parsed
// even if the ZIP64 record differs.
void ApplyZip64EndRecord(const unsigned char* classic, const unsigned char* zip64, EndRecord& end) {
    if (ReadLe16(classic + kEndDisk) == kSaturated16) end.disk = ReadLe32(zip64 + 16);
    if (ReadLe16(classic + kEndCentralDisk) == kSaturated16) end.centralDisk = ReadLe32(zip64 + 20);
    if (ReadLe16(classic + kEndEntries) == kSaturated16) end.entryCount = ReadLe64(zip64 + 32);
    if (ReadLe32(classic + kEndCentralSize) == kSaturated32) end.centralSize = ReadLe64(zip64 + 40);
    if (ReadLe32(classic + kEndCentralOffset) == kSaturated32) end.centralOffset = ReadLe64(zip64 + 48);
}

std::size_t CentralHeaderLength(const unsigned char* header) {
    // The three variable lengths have 16 bits each, so the sum is at most 46 + 3 * 65535 = 196651.
    return kCentralSize + ReadLe16(header + 28) + ReadLe16(header + 30) + ReadLe16(header + 32);
}

std::string_view CentralHeaderName(const unsigned char* header) {
    return View(header + kCentralSize, ReadLe16(header + 28));
}

CentralEntry ParseCentralHeader(const unsigned char* header) {
    CentralEntry entry;
    entry.flags = ReadLe16(header + 8);
    entry.method = ReadLe16(header + 10);
    entry.crc = ReadLe32(header + 16);
    entry.compressedSize = ReadLe32(header + 20);
    entry.size = ReadLe32(header + 24);
    entry.localOffset = ReadLe32(header + 42);
    // name and extra are views into the header's buffer, so the entry must not outlive it. Sizes
    // and offset may still be saturated until ApplyZip64Extra has run.
    entry.name = CentralHeaderName(header);
    entry.extra = View(header + kCentralSize + entry.name.size(), ReadLe16(header + 30));
    return entry;
}

bool ApplyZip64Extra(const unsigned char* header, CentralEntry& entry) {
    bool sizeSaturated = ReadLe32(header + 24) == kSaturated32;
    bool compressedSaturated = ReadLe32(header + 20) == kSaturated32;
    bool offsetSaturated = ReadLe32(header + 42) == kSaturated32;
    if (!sizeSaturated && !compressedSaturated && !offsetSaturated) return true;
    std::optional<std::string_view> block = FindExtraBlock(entry.extra, kZip64ExtraId);
    if (!block) return false;
    // The block holds, in this order, only the values saturated in the header.
    std::size_t needed = 8 * (sizeSaturated + compressedSaturated + offsetSaturated);
    // With size and offset saturated but not the compressed size, 16 bytes are needed: size at 0,
    // offset at 8. Checked before the first assignment, so a false return leaves the entry
    // unchanged.
    if (block->size() < needed) return false;
    auto* at = reinterpret_cast<const unsigned char*>(block->data());
    if (sizeSaturated) {
        entry.size = ReadLe64(at);
        at += 8;
    }
    if (compressedSaturated) {
        entry.compressedSize = ReadLe64(at);
        at += 8;
    }
    if (offsetSaturated) entry.localOffset = ReadLe64(at);
    return true;
}

}  // namespace autorun::zip
