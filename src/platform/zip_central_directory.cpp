/*
 * Finds an archive's central directory, loads it into memory and answers name lookups from that
 * copy. Load runs the steps in order: LocateDirectory reads the end records, ReadDirectory fetches
 * the bytes and works out the prefix, and CheckHeaders walks the headers. FindLast walks them
 * again without bounds checks, relying on CheckHeaders having covered the same bytes and entry
 * count. Damage found in the directory goes through file.Fail, and the code after such a call
 * counts on it not returning.
 */
#include "platform/zip_central_directory.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/zip_byte_order.h"
#include "platform/zip_records.h"

namespace autorun {
namespace {

using zip::EndRecord;

struct EndSearch {
    std::vector<unsigned char> tail;  // the last bytes of the file
    std::uint64_t tailStart = 0;      // file offset of tail[0]
    std::size_t endAt = 0;            // position of the end record in tail
};

// One read of the last 64 KiB + 22 bytes: the end record and its comment lie in them.
EndSearch FindEnd(const ZipArchiveFile& file) {
    EndSearch search;
    std::uint64_t tailSize = std::min<std::uint64_t>(file.Size(), zip::kMaxCommentLength + zip::kEndSize);
    search.tailStart = file.Size() - tailSize;
    search.tail.resize(static_cast<std::size_t>(tailSize));
    file.ReadAt(search.tailStart, search.tail.data(), search.tail.size());
    std::optional<std::size_t> at = zip::FindEndRecord(search.tail.data(), search.tail.size());
    if (!at) throw Error("Unhandled Archive Type");
    search.endAt = *at;
    return search;
}

// The ZIP64 locator right before the end record, if there is one.
std::optional<std::uint64_t> FindZip64Locator(const ZipArchiveFile& file, const EndSearch& search,
                                              std::uint64_t locatorPosition) {
    unsigned char buffer[zip::kZip64LocatorSize];
    const unsigned char* locator = buffer;
    // With the longest comment, 65535 bytes, endAt is 0 and the locator lies before the tail, so
    // it needs a read of its own. Otherwise the bytes already in memory serve.
    if (search.endAt >= zip::kZip64LocatorSize) {
        locator = search.tail.data() + search.endAt - zip::kZip64LocatorSize;
    } else {
        file.ReadAt(locatorPosition, buffer, sizeof buffer);
    }
    return zip::ParseZip64Locator(locator);
}

// Where the ZIP64 end record is: where the locator says, or, in an archive with bytes before
// it, right before the locator. nullopt when neither place holds one.
std::optional<std::uint64_t> FindZip64End(const ZipArchiveFile& file, std::uint64_t named,
                                          std::uint64_t locatorPosition, unsigned char* record) {
    // The second candidate wraps to a huge number when fewer than 56 bytes precede the locator;
    // RangeWithin has to turn that down before the read. On success `record` holds the bytes at
    // the returned position.
    std::uint64_t candidates[] = {named, locatorPosition - zip::kZip64EndSize};
    for (std::uint64_t position : candidates) {
        if (!RangeWithin(position, zip::kZip64EndSize, locatorPosition)) continue;
        file.ReadAt(position, record, zip::kZip64EndSize);
        if (zip::IsZip64EndRecord(record)) return position;
    }
    return std::nullopt;
}

bool StartsWithCentralHeader(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 4 && ReadLe32(bytes.data()) == zip::kCentralSignature;
}

// Folds A to Z by hand, so the result does not depend on the locale. Other bytes, such as those of
// UTF-8 letters outside ASCII, must be equal.
bool NamesMatch(std::string_view stored, std::string_view wanted) {
    if (stored.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(stored[i]);
        unsigned char b = static_cast<unsigned char>(wanted[i]);
        if (a == b) continue;
        if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + ('a' - 'A'));
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + ('a' - 'A'));
        if (a != b) return false;
    }
    return true;
}

std::string Number(std::uint64_t value) { return std::to_string(value); }

}  // namespace

struct ZipCentralDirectory::Location {
    EndRecord end;
    std::uint64_t centralEnd = 0;  // file offset where the directory must end
};

void ZipCentralDirectory::Load(const ZipArchiveFile& file) {
    // Emptied first, so a file without an end record leaves an empty directory behind and not the
    // previous one.
    Clear();
    if (file.Size() == 0) return;
    Location location = LocateDirectory(file);
    if (location.end.disk != 0 || location.end.centralDisk != 0) {
        file.Fail("the archive is split over several files, which is not supported");
    }
    if (location.end.entryCount == 0) return;
    ReadDirectory(file, location);
    entryCount_ = location.end.entryCount;
    CheckHeaders(file);
}

void ZipCentralDirectory::Clear() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    entryCount_ = 0;
    prefix_ = 0;
}

ZipCentralDirectory::Location ZipCentralDirectory::LocateDirectory(const ZipArchiveFile& file) const {
    EndSearch search = FindEnd(file);
    const unsigned char* classic = search.tail.data() + search.endAt;
    Location location{zip::ParseEndRecord(classic), search.tailStart + search.endAt};
    // There are too few bytes for a locator, and the subtraction below would wrap.
    if (location.centralEnd < zip::kZip64LocatorSize) return location;
    std::uint64_t locatorPosition = location.centralEnd - zip::kZip64LocatorSize;
    std::optional<std::uint64_t> named = FindZip64Locator(file, search, locatorPosition);
    if (!named) return location;
    unsigned char record[zip::kZip64EndSize];
    std::optional<std::uint64_t> zip64At = FindZip64End(file, *named, locatorPosition, record);
    if (zip64At) {
        zip::ApplyZip64EndRecord(classic, record, location.end);
        // The ZIP64 record stands between the directory and the locator, so the directory now has
        // to end where that record starts.
        location.centralEnd = *zip64At;
    } else if (zip::HasSaturatedField(classic)) {
        // Without a saturated field the classic values are complete and a locator leading nowhere
        // is ignored; with one, the real value cannot be found.
        file.Fail("the ZIP64 end record named by its locator is missing (offset " + Number(*named) + ")");
    }
    return location;
}

void ZipCentralDirectory::ReadDirectory(const ZipArchiveFile& file, const Location& location) {
    const EndRecord& end = location.end;
    // Besides rejecting bad offsets, this keeps the subtractions for actualStart and prefix_ from
    // wrapping.
    if (!RangeWithin(end.centralOffset, end.centralSize, location.centralEnd)) {
        file.Fail("the central directory lies outside the file (" + Number(end.centralSize) +
                  " bytes at offset " + Number(end.centralOffset) + ", but the archive's end record is at " +
                  Number(location.centralEnd) + ")");
    }
    // Dividing avoids the overflow that entryCount * 46 could have with a 64-bit count. A
    // directory of 100 bytes can hold at most 100 / 46 = 2 headers.
    if (end.entryCount > end.centralSize / zip::kCentralSize) {
        file.Fail("the central directory is too small for its " + Number(end.entryCount) +
                  " entries (" + Number(end.centralSize) + " bytes); the archive is damaged");
    }
    // The directory normally ends where the end record starts. When it ends there but starts
    // later than recorded, bytes were put before the archive (as unzip also assumes).
    std::uint64_t actualStart = location.centralEnd - end.centralSize;
    bytes_.resize(static_cast<std::size_t>(end.centralSize));
    file.ReadAt(actualStart, bytes_.data(), bytes_.size());
    if (StartsWithCentralHeader(bytes_)) {
        // With centralEnd at 1500, a size of 200 and a recorded offset of 1000, the directory is
        // found at 1300 and the prefix is 300.
        prefix_ = actualStart - end.centralOffset;
        return;
    }
    // The other case is a directory at its recorded offset with extra bytes between it and the end
    // record. prefix_ then keeps the 0 that Clear gave it.
    if (actualStart != end.centralOffset) {
        file.ReadAt(end.centralOffset, bytes_.data(), bytes_.size());
        if (StartsWithCentralHeader(bytes_)) return;
    }
    file.Fail("no central directory at offset " + Number(end.centralOffset) + "; the archive is damaged");
}

void ZipCentralDirectory::CheckHeaders(const ZipArchiveFile& file) const {
    std::size_t at = 0;
    for (std::uint64_t index = 1; index <= entryCount_; ++index) {
        auto which = [&] { return "entry " + Number(index) + " of " + Number(entryCount_); };
        // `at` stays within bytes_.size(), as a length is added only after it was found to fit.
        // The fixed 46 bytes must be there before CentralHeaderLength may read the lengths in
        // them.
        if (bytes_.size() - at < zip::kCentralSize) {
            file.Fail("the central directory ends in the middle of " + which());
        }
        if (ReadLe32(bytes_.data() + at) != zip::kCentralSignature) {
            file.Fail("the central directory is damaged at " + which() + " (no header signature)");
        }
        std::size_t length = zip::CentralHeaderLength(bytes_.data() + at);
        if (length > bytes_.size() - at) {
            file.Fail("the central directory ends in the middle of " + which() +
                      " (its name, extra field or comment is cut off)");
        }
        at += length;
    }
}

const unsigned char* ZipCentralDirectory::FindLast(std::string_view name) const {
    const unsigned char* found = nullptr;
    std::size_t at = 0;
    for (std::uint64_t index = 0; index < entryCount_; ++index) {
        const unsigned char* header = bytes_.data() + at;
        // There is no early exit: with both `a.txt` and `A.TXT` stored, the later one has to win.
        if (NamesMatch(zip::CentralHeaderName(header), name)) found = header;
        at += zip::CentralHeaderLength(header);
    }
    return found;
}

}  // namespace autorun
