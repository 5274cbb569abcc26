#pragma once
// Layouts of the ZIP records the reader uses, and their parsing from bytes whose bounds the
// caller has checked (each record's fixed size is given here).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace autorun::zip {

constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kMaxCommentLength = 0xFFFF;

constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::size_t kZip64LocatorSize = 20;

constexpr std::uint32_t kZip64EndSignature = 0x06064B50;
constexpr std::size_t kZip64EndSize = 56;

constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::size_t kCentralSize = 46;

constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::size_t kLocalSize = 30;

constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
constexpr std::uint16_t kFlagEncrypted = 0x0001;

// What the end-of-central-directory record (with its ZIP64 form applied) says.
struct EndRecord {
    std::uint32_t disk = 0;
    std::uint32_t centralDisk = 0;
    std::uint64_t entryCount = 0;
    std::uint64_t centralSize = 0;
    std::uint64_t centralOffset = 0;
};

// Position in `tail` of the end record, searching backwards. Prefers a record whose comment
// ends exactly at the end of `tail`; else the last record whose comment fits; else the last
// signature with room for a whole record. nullopt: no end record at all.
std::optional<std::size_t> FindEndRecord(const unsigned char* tail, std::size_t size);

EndRecord ParseEndRecord(const unsigned char* record);

// True when a field of the classic end record is saturated and its value lives in ZIP64.
bool HasSaturatedField(const unsigned char* record);

// The offset of the ZIP64 end record named by a locator, or nullopt when `locator` is none.
std::optional<std::uint64_t> ParseZip64Locator(const unsigned char* locator);

bool IsZip64EndRecord(const unsigned char* record);

// Replaces the saturated fields of `end` (parsed from `classic`) by those of the ZIP64 record.
void ApplyZip64EndRecord(const unsigned char* classic, const unsigned char* zip64, EndRecord& end);

// One central directory header.
struct CentralEntry {
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localOffset = 0;
    std::string_view name;
    std::string_view extra;
};

// Length of the whole header (fixed part, name, extra field, comment) at `header`, which has
// at least kCentralSize bytes.
std::size_t CentralHeaderLength(const unsigned char* header);

// The stored name of the header at `header`, whose whole length has been checked.
std::string_view CentralHeaderName(const unsigned char* header);

// Parses a header whose whole length has been checked against its buffer.
CentralEntry ParseCentralHeader(const unsigned char* header);

// Takes the saturated sizes and offset of `entry` from its ZIP64 extra field. False when the
// field is missing or too short for them.
bool ApplyZip64Extra(const unsigned char* header, CentralEntry& entry);

}  // namespace autorun::zip
