#pragma once
// The central directory of an archive: found through the end record (classic or ZIP64),
// checked header by header when the archive is opened, and searched by name on each
// extraction. It is read through one small window buffer, never held whole: on this
// platform a fresh multi-megabyte buffer costs far more in page faults than re-reading the
// directory from the page cache.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/zip/zip_reader_file.h"

namespace autorun {

class ZipCentralDirectory {
public:
    // Finds and checks the directory of `file`. An empty file has an empty directory. Throws
    // Error("Unhandled Archive Type") when the file holds no end record, and an Error naming
    // the file when the directory it describes cannot be read.
    void Load(const ZipArchiveFile& file);
    void Clear();

    // The central header of the last entry whose name equals `name` apart from the case of
    // ASCII letters; nullptr when there is none. Valid until the next call of any method.
    const unsigned char* FindLast(const ZipArchiveFile& file, std::string_view name);

    // Calls `visit` with each entry's stored name, in the directory's order. A name is valid
    // during its call only, and `visit` must not search the directory.
    void ForEachName(const ZipArchiveFile& file, const std::function<void(std::string_view)>& visit);

    // Bytes found before the archive's own first byte (a self-extracting stub, say); the
    // offsets the archive records count from after them.
    std::uint64_t Prefix() const { return prefix_; }

private:
    struct Location;
    Location LocateDirectory(const ZipArchiveFile& file);
    void PlaceDirectory(const ZipArchiveFile& file, const Location& location);
    // Calls `visit` with each header in order, each checked to lie whole in the directory.
    template <typename Visit>
    void ForEachHeader(const ZipArchiveFile& file, Visit visit);
    // Makes [position, position + length) of the directory available in window_.
    const unsigned char* Window(const ZipArchiveFile& file, std::uint64_t position, std::size_t length);

    std::uint64_t start_ = 0;  // file offset of the directory
    std::uint64_t size_ = 0;
    std::uint64_t entryCount_ = 0;
    std::uint64_t prefix_ = 0;
    std::vector<unsigned char> window_;
    std::uint64_t windowPosition_ = 0;  // directory offset of window_[0]
    std::size_t windowFill_ = 0;
    std::vector<unsigned char> found_;  // copy of the header FindLast returns
};

}  // namespace autorun
