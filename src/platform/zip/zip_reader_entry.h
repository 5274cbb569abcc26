#pragma once
// Reads one entry's bytes: its local header, its data, and (for deflated entries) inflation,
// checking sizes, method, encryption and CRC-32 on the way.
#include <cstdint>
#include <string>

#include "platform/zip/zip_reader.h"
#include "platform/zip/zip_reader_file.h"

namespace autorun {

// `centralHeader` is the entry's checked central directory header; `prefix` the bytes found
// before the archive in its file. Throws an Error naming the entry when it cannot be read or
// declares more than `limit`.
std::string ReadZipEntry(const ZipArchiveFile& file, const unsigned char* centralHeader,
                         std::uint64_t prefix, const EntryLimit& limit);

}  // namespace autorun
