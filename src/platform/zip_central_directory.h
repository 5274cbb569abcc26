#pragma once
// The central directory of an archive: found through the end record (classic or ZIP64),
// read in one piece, checked header by header, then searched by name.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/zip_archive_file.h"

namespace autorun {

class ZipCentralDirectory {
public:
    // Reads and checks the directory of `file`. An empty file has an empty directory. Throws
    // Error("Unhandled Archive Type") when the file holds no end record, and an Error naming
    // the file when the directory it describes cannot be read.
    void Load(const ZipArchiveFile& file);
    void Clear();

    // The central header of the last entry whose name equals `name` apart from the case of
    // ASCII letters; nullptr when there is none. Valid until the next Load or Clear.
    const unsigned char* FindLast(std::string_view name) const;

    // Bytes found before the archive's own first byte (a self-extracting stub, say); the
    // offsets the archive records count from after them.
    std::uint64_t Prefix() const { return prefix_; }

private:
    struct Location;
    Location LocateDirectory(const ZipArchiveFile& file) const;
    void ReadDirectory(const ZipArchiveFile& file, const Location& location);
    void CheckHeaders(const ZipArchiveFile& file) const;

    std::vector<unsigned char> bytes_;
    std::uint64_t entryCount_ = 0;
    std::uint64_t prefix_ = 0;
};

}  // namespace autorun
