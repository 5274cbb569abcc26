#pragma once
// The byte forms of an ISO 9660 image: numbers in both byte orders, dates, directory records,
// and the System Use entries of SUSP and Rock Ridge (RRIP 1.10) that carry POSIX names, modes,
// times and symbolic links.
#include <cstdint>
#include <string>
#include <vector>

namespace autorun {

constexpr std::uint32_t kSector = 2048;

void PutLittle16(std::string& out, std::uint16_t value);
void PutBig16(std::string& out, std::uint16_t value);
void PutLittle32(std::string& out, std::uint32_t value);
void PutBig32(std::string& out, std::uint32_t value);
void PutBoth16(std::string& out, std::uint16_t value);
void PutBoth32(std::string& out, std::uint32_t value);

// The 7-byte date of a directory record and the 17-byte date of a volume descriptor, in UTC,
// for seconds since 1970 (years before 1970 or after 2155 are held at the nearest end).
std::string RecordDate(std::int64_t seconds);
std::string VolumeDate(std::int64_t seconds);

struct RecordFields {
    std::uint32_t extent = 0;
    std::uint32_t size = 0;
    std::int64_t time = 0;
    bool folder = false;
    bool moreExtents = false;  // not the last extent of its file
    std::string identifier;    // "\0" for ".", "\1" for ".."
    std::string systemUse;     // SUSP entries
};

// A directory record; throws Error when it would pass 255 bytes.
std::string DirectoryRecord(const RecordFields& fields);

// The room a record of this identifier leaves for System Use entries.
std::size_t SystemUseRoom(std::size_t identifierLength);

std::string SuspSP();
std::string SuspCE(std::uint32_t extent, std::uint32_t offset, std::uint32_t length);
constexpr std::size_t kSuspCELength = 28;
std::string SuspER();
std::string RripPX(unsigned mode, std::uint32_t links);
std::string RripTF(std::int64_t time);
// The name in as many NM entries as it takes (each holds up to 250 bytes).
std::vector<std::string> RripNM(const std::string& name);
// The symbolic link's text in SL entries. Throws Error when a part of it passes 248 bytes.
std::vector<std::string> RripSL(const std::string& target);

}  // namespace autorun
