/*
 * Finds, checks and searches the central directory of a ZIP archive. Load reads the file's tail,
 * locates the end record there (and its ZIP64 counterpart, if any), settles where the directory
 * really starts, and walks it once to check it. Later lookups walk it again from the file through
 * the same ForEachHeader. One buffer, `window_`, serves first for the tail and then as a sliding
 * view of the directory, so a pointer into it lasts only until the next refill; FindLast therefore
 * keeps its result in `found_`.
 */
#include "platform/zip/zip_reader_directory.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/zip/zip_reader_byte_order.h"
#include "platform/zip/zip_reader_records.h"

namespace autorun {
namespace {

using zip::EndRecord;

// The end record and its comment lie in the last 64 KiB + 22 bytes; the same size serves as
// the window through which the directory is read.
constexpr std::size_t kWindowSize = zip::kMaxCommentLength + zip::kEndSize;

// The ZIP64 locator right before the end record at `endAt` in `tail`, if there is one.
std::optional<std::uint64_t> FindZip64Locator(const ZipArchiveFile& file, const unsigned char* tail, std::size_t endAt,
                                              std::uint64_t locatorPosition) {
    unsigned char buffer[zip::kZip64LocatorSize];
    const unsigned char* locator = buffer;
    // With a long archive comment the end record can lie so near the start of the tail that the
    // locator before it is not in the buffer; it is then read from the file.
    if (endAt >= zip::kZip64LocatorSize) {
        locator = tail + endAt - zip::kZip64LocatorSize;
    } else {
        file.ReadAt(locatorPosition, buffer, sizeof buffer);
    }
    return zip::ParseZip64Locator(locator);
}

// Where the ZIP64 end record is: where the locator says, or, in an archive with bytes before
// it, right before the locator. nullopt when neither place holds one.
std::optional<std::uint64_t> FindZip64End(const ZipArchiveFile& file, std::uint64_t named,
                                          std::uint64_t locatorPosition, unsigned char* record) {
    // Near the start of the file this subtraction can wrap to a huge number, which RangeWithin
    // then rejects. The place named by the locator is tried first.
    std::uint64_t candidates[] = {named, locatorPosition - zip::kZip64EndSize};
    for (std::uint64_t position : candidates) {
        if (!RangeWithin(position, zip::kZip64EndSize, locatorPosition)) continue;
        file.ReadAt(position, record, zip::kZip64EndSize);
        if (zip::IsZip64EndRecord(record)) return position;
    }
    return std::nullopt;
}

bool HoldsCentralHeader(const ZipArchiveFile& file, std::uint64_t position) {
    unsigned char signature[4];
    file.ReadAt(position, signature, sizeof signature);
    return ReadLe32(signature) == zip::kCentralSignature;
}

// Compares raw bytes and folds only A to Z, so "README" matches "readme", while letters outside
// ASCII must be the same bytes.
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
    // The offset of the classic end record, or of the ZIP64 end record once one is found, as that
    // stands between the directory and the classic one.
    std::uint64_t centralEnd = 0;  // file offset where the directory must end
};

void ZipCentralDirectory::Load(const ZipArchiveFile& file) {
    Clear();
    // An empty file counts as an archive without entries: after Clear the count is 0, and walks
    // visit nothing.
    if (file.Size() == 0) return;
    // The end record, the ZIP64 records and (in most archives) the whole directory lie in the
    // file's tail: one read gives them all.
    struct DropWhenDone {
        const ZipArchiveFile& file;
        // A destructor does this so that the read-ahead is dropped on the early return and on an
        // exception as well.
        ~DropWhenDone() { file.DropReadAhead(); }
    } dropWhenDone{file};
    // For a file shorter than the window the offset comes to 0, and the whole file is covered.
    file.ReadAhead(file.Size() - std::min<std::uint64_t>(file.Size(), kWindowSize), kWindowSize);
    Location location = LocateDirectory(file);
    if (location.end.disk != 0 || location.end.centralDisk != 0) {
        file.Fail("the archive is split over several files, which is not supported");
    }
    // Without entries the recorded offset and size are not checked, and the directory stays as
    // Clear left it.
    if (location.end.entryCount == 0) return;
    PlaceDirectory(file, location);
    // The visitor does nothing; the walk itself checks the signature and length of every header,
    // so a damaged directory is reported on loading and not at some later lookup.
    ForEachHeader(file, [](const unsigned char*, std::size_t) {});
}

void ZipCentralDirectory::Clear() {
    start_ = size_ = entryCount_ = prefix_ = 0;
    windowPosition_ = 0;
    // A fill of 0 makes the next Window call read from the file; the buffer itself keeps its
    // memory for reuse.
    windowFill_ = 0;
    found_.clear();
}

ZipCentralDirectory::Location ZipCentralDirectory::LocateDirectory(const ZipArchiveFile& file) {
    std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kWindowSize));
    std::uint64_t tailStart = file.Size() - tailSize;
    window_.resize(kWindowSize);
    file.ReadAt(tailStart, window_.data(), tailSize);
    const unsigned char* tail = window_.data();
    std::optional<std::size_t> endAt = zip::FindEndRecord(tail, tailSize);
    if (!endAt) throw Error("Unhandled Archive Type");

    const unsigned char* classic = tail + *endAt;
    Location location{zip::ParseEndRecord(classic), tailStart + *endAt};
    // With fewer bytes than a locator before the end record there can be no ZIP64 data, and the
    // subtraction below would wrap.
    if (location.centralEnd < zip::kZip64LocatorSize) return location;
    std::uint64_t locatorPosition = location.centralEnd - zip::kZip64LocatorSize;
    std::optional<std::uint64_t> named = FindZip64Locator(file, tail, *endAt, locatorPosition);
    if (!named) return location;
    unsigned char record[zip::kZip64EndSize];
    std::optional<std::uint64_t> zip64At = FindZip64End(file, *named, locatorPosition, record);
    if (zip64At) {
        // The classic record is passed along with the ZIP64 one, and the merged values go into
        // `location.end`. The directory must now end where the ZIP64 record begins.
        zip::ApplyZip64EndRecord(classic, record, location.end);
        location.centralEnd = *zip64At;
    } else if (zip::HasSaturatedField(classic)) {
        // Only a saturated classic field makes the missing record fatal, since the real value
        // would be in it. Otherwise the classic values stand, and bytes that merely look like a
        // locator do no harm.
        file.Fail("the ZIP64 end record named by its locator is missing (offset " + Number(*named) + ")");
    }
    return location;
}

void ZipCentralDirectory::PlaceDirectory(const ZipArchiveFile& file, const Location& location) {
    const EndRecord& end = location.end;
    // This check also keeps the subtractions below from going under zero, as offset plus size is
    // now known to be at most `centralEnd`.
    if (!RangeWithin(end.centralOffset, end.centralSize, location.centralEnd)) {
        file.Fail("the central directory lies outside the file (" + Number(end.centralSize) + " bytes at offset " +
                  Number(end.centralOffset) + ", but the archive's end record is at " + Number(location.centralEnd) +
                  ")");
    }
    // Each entry takes at least the fixed part of a header, so a count beyond this quotient can't
    // be true. Dividing avoids the overflow that multiplying a huge count could cause.
    if (end.entryCount > end.centralSize / zip::kCentralSize) {
        file.Fail("the central directory is too small for its " + Number(end.entryCount) + " entries (" +
                  Number(end.centralSize) + " bytes); the archive is damaged");
    }
    // The directory normally ends where the end record starts. When it ends there but starts
    // later than recorded, bytes were put before the archive (as unzip also assumes).
    std::uint64_t actualStart = location.centralEnd - end.centralSize;
    if (HoldsCentralHeader(file, actualStart)) {
        // With a recorded offset of 1000, a size of 200 and the end at 1700, the directory starts
        // at 1500 and the prefix is 500. For an archive with nothing before it the prefix is 0.
        prefix_ = actualStart - end.centralOffset;
        start_ = actualStart;
    } else if (actualStart != end.centralOffset && HoldsCentralHeader(file, end.centralOffset)) {
        // Here other bytes lie between the directory and the end record; the recorded offset is
        // right, and the prefix stays 0.
        start_ = end.centralOffset;
    } else {
        file.Fail("no central directory at offset " + Number(end.centralOffset) + "; the archive is damaged");
    }
    size_ = end.centralSize;
    entryCount_ = end.entryCount;
    windowFill_ = 0;  // the window holds the file's tail, not the directory
}

// Goes through the headers in file order, checking each before `visit` sees it. `position` counts
// from the start of the directory and never passes `size_`, so `size_ - position` can't wrap.
template <typename Visit>
void ZipCentralDirectory::ForEachHeader(const ZipArchiveFile& file, Visit visit) {
    std::uint64_t position = 0;
    for (std::uint64_t index = 1; index <= entryCount_; ++index) {
        auto which = [&] { return "entry " + Number(index) + " of " + Number(entryCount_); };
        if (size_ - position < zip::kCentralSize) {
            file.Fail("the central directory ends in the middle of " + which());
        }
        // The fixed part comes first, because the lengths of the name, extra field and comment are
        // in it.
        const unsigned char* header = Window(file, position, zip::kCentralSize);
        if (ReadLe32(header) != zip::kCentralSignature) {
            file.Fail("the central directory is damaged at " + which() + " (no header signature)");
        }
        std::size_t length = zip::CentralHeaderLength(header);
        if (length > size_ - position) {
            file.Fail("the central directory ends in the middle of " + which() +
                      " (its name, extra field or comment is cut off)");
        }
        // The window is asked again for the full length: the header may run past what is loaded,
        // and a refill would leave the earlier `header` pointer aimed at other data.
        visit(Window(file, position, length), length);
        position += length;
    }
}

// Returns `length` bytes of the directory from `position`, out of the buffer when they are all
// loaded, else after a refill that begins at `position`. The caller must have checked that they
// lie inside the directory, since the fill stops at its end.
const unsigned char* ZipCentralDirectory::Window(const ZipArchiveFile& file, std::uint64_t position,
                                                 std::size_t length) {
    if (position >= windowPosition_ && position - windowPosition_ + length <= windowFill_) {
        return window_.data() + (position - windowPosition_);
    }
    // A single header can be larger than the usual window, as its name, extra field and comment
    // may each be nearly 64 KiB; the buffer then grows and stays that size.
    if (window_.size() < std::max(length, kWindowSize)) window_.resize(std::max(length, kWindowSize));
    windowFill_ = static_cast<std::size_t>(std::min<std::uint64_t>(window_.size(), size_ - position));
    windowPosition_ = position;
    file.ReadAt(start_ + position, window_.data(), windowFill_);
    return window_.data();
}

// Walks the whole directory without stopping at a match, so that a later entry of the same name
// replaces an earlier one. The returned header is a copy in `found_`, valid until the next
// FindLast or Clear; nullptr means no match.
const unsigned char* ZipCentralDirectory::FindLast(const ZipArchiveFile& file, std::string_view name) {
    found_.clear();
    ForEachHeader(file, [&](const unsigned char* header, std::size_t length) {
        if (NamesMatch(zip::CentralHeaderName(header), name)) found_.assign(header, header + length);
    });
    return found_.empty() ? nullptr : found_.data();
}

void ZipCentralDirectory::ForEachName(const ZipArchiveFile& file, const std::function<void(std::string_view)>& visit) {
    // The name points into the window, so a lookup started from within `visit` could refill the
    // buffer beneath it.
    ForEachHeader(file, [&](const unsigned char* header, std::size_t) { visit(zip::CentralHeaderName(header)); });
}

}  // namespace autorun
