#pragma once
// Reads single entries out of a ZIP archive (install.jar). Opening reads the end record and
// checks the central directory; extracting searches the directory and reads one local header
// and one entry's data. The directory is read in 64 KiB pieces, never held whole, and nothing
// else of the file is touched, so a large archive opens fast.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zip/zip_reader_file.h"
#include "platform/zip/zip_reader_directory.h"

namespace autorun {

// How large an entry of one kind may be: its declared size is checked against this before
// anything is allocated. `kind` names the kind for the message ("a properties text").
struct EntryLimit {
    std::uint64_t bytes;
    const char* kind;
};

class ZipReader {
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens the archive at a file-system path.
    // - no file there, or a directory: nothing happens, nothing is reported; the reader
    //   stays closed;
    // - an empty file: an archive without entries;
    // - a file without an end-of-central-directory record: throws Error("Unhandled Archive Type");
    // - a recognised archive that cannot be read (truncated, bad offsets, ...): throws Error
    //   with a message of its own that says what is wrong.
    // ZIP64 archives are read. Opening again closes the previous archive first.
    void Open(const std::string& path);

    // The uncompressed bytes of the entry whose stored name equals `name` apart from the case
    // of ASCII letters (names are raw bytes, no code-page conversion); when several match,
    // the last in the central directory. A missing entry gives the empty string.
    // Throws Error("Archive does not exist - Filename is blank") when no archive is open;
    // Error naming the entry and the limit when its declared size exceeds `limit`, before
    // anything is read; and Error with its own message for a damaged entry (sizes past the
    // end of the file, bad local header, unsupported method or encryption, corrupt deflate
    // data, CRC mismatch). Memory grows with the bytes actually inflated, never with what a
    // header declares, and the compressed data is read in pieces.
    std::string Extract(std::string_view name, const EntryLimit& limit);

    // As Extract, but tells a missing entry (nullopt) from an empty one.
    std::optional<std::string> ExtractIfPresent(std::string_view name, const EntryLimit& limit);

    // Calls `visit` with each entry's stored name (raw bytes), in the directory's order; the
    // name is valid during its call only, and `visit` must not use this reader. Throws Error
    // as Extract does when no archive is open or the directory cannot be read.
    void ForEachEntryName(const std::function<void(std::string_view)>& visit);

    // Reads the named entries that are present, local headers and data, in one read when the
    // stretch of the file from the first to the last of them is at most kMaxHeldStretch long
    // (on a disc one read of a few hundred kilobytes costs less than one seek), and serves
    // their extraction from it until ReleaseHeld, Close or the next HoldEntries. Otherwise, or
    // when no name is present, nothing is read and extraction reads as usual. Names match as
    // in Extract. Throws Error as Extract does when no archive is open.
    void HoldEntries(const std::vector<std::string>& names);
    void ReleaseHeld();
    static constexpr std::uint64_t kMaxHeldStretch = 1u << 20;

    void Close();
    bool IsOpen() const;

private:
    ZipArchiveFile file_;
    ZipCentralDirectory directory_;
};

}  // namespace autorun
