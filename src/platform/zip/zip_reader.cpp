/*
 * Ties the archive file, its central directory and the reading of entries together. Open loads the
 * directory; an extraction looks the name up there and passes the header found, with the
 * directory's prefix, to ReadZipEntry. Whether the reader is open is the file's state alone, so
 * file and directory are closed and cleared together.
 */
#include "platform/zip/zip_reader.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/zip/zip_reader_entry.h"

namespace autorun {

ZipReader::~ZipReader() { Close(); }

void ZipReader::Open(const std::string& path) {
    Close();
    if (!file_.Open(path)) return;
    try {
        directory_.Load(file_);
    } catch (...) {
        // Without this a failed load would leave the file open and IsOpen() true over a half-read
        // directory.
        Close();
        throw;
    }
}

std::string ZipReader::Extract(std::string_view name, const EntryLimit& limit) {
    return ExtractIfPresent(name, limit).value_or(std::string());
}

std::optional<std::string> ZipReader::ExtractIfPresent(std::string_view name, const EntryLimit& limit) {
    if (!IsOpen()) throw Error("Archive does not exist - Filename is blank");
    const unsigned char* header = directory_.FindLast(file_, name);
    if (!header) return std::nullopt;
    return ReadZipEntry(file_, header, directory_.Prefix(), limit);
}

void ZipReader::ForEachEntryName(const std::function<void(std::string_view)>& visit) {
    if (!IsOpen()) throw Error("Archive does not exist - Filename is blank");
    directory_.ForEachName(file_, visit);
}

void ZipReader::HoldEntries(const std::vector<std::string>& names) {
    if (!IsOpen()) throw Error("Archive does not exist - Filename is blank");
    // The earlier stretch is dropped first, so it is gone even when nothing new is held.
    file_.ReleaseHeld();
    std::optional<EntryExtent> stretch;
    for (const std::string& name : names) {
        const unsigned char* header = directory_.FindLast(file_, name);
        if (!header) continue;
        // The extent is taken before the next FindLast, which overwrites the header.
        const std::optional<EntryExtent> extent = ZipEntryExtent(header, directory_.Prefix());
        if (!extent) return;
        if (!stretch) {
            stretch = extent;
            continue;
        }
        // The end is worked out before the offset moves: 200 bytes at 100 joined with 20 at 50 end
        // at 300, giving 250 bytes at 50.
        const std::uint64_t end = std::max(stretch->offset + stretch->size, extent->offset + extent->size);
        stretch->offset = std::min(stretch->offset, extent->offset);
        stretch->size = end - stretch->offset;
    }
    if (stretch && stretch->size <= kMaxHeldStretch) file_.Hold(stretch->offset, stretch->size);
}

void ZipReader::ReleaseHeld() { file_.ReleaseHeld(); }

void ZipReader::Close() {
    file_.Close();
    directory_.Clear();
}

bool ZipReader::IsOpen() const { return file_.IsOpen(); }

}  // namespace autorun
