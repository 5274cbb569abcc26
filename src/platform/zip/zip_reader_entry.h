#pragma once
// Reads one entry's bytes: its local header, its data, and (for deflated entries) inflation,
// checking sizes, method, encryption and CRC-32 on the way.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_reader_file.h"

namespace autorun {

// `centralHeader` is the entry's checked central directory header; `prefix` the bytes found
// before the archive in its file. Throws an Error naming the entry when it cannot be read or
// declares more than `limit`.
std::string ReadZipEntry(const ZipArchiveFile& file, const unsigned char* centralHeader, std::uint64_t prefix,
                         const EntryLimit& limit);

// Where an entry lies in its file, as its central header tells: from its local header to the
// end of its data, with room for a local extra field somewhat longer than the central one.
// nullopt when the header cannot tell (ZIP64 marks without ZIP64 data) or the data alone is
// longer than a read-ahead holds.
struct EntryExtent {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};
std::optional<EntryExtent> ZipEntryExtent(const unsigned char* centralHeader, std::uint64_t prefix);

}  // namespace autorun
