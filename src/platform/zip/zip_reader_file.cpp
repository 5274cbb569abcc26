/*
 * Answers reads from two ranges kept in memory, the held one first and then the read-ahead, and
 * goes to disk when neither covers the whole request. Both are filled by Fill and are mutable, so
 * const methods replace them.
 */
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/zip/zip_reader_file.h"

namespace autorun {

bool ZipArchiveFile::Range::Covers(std::uint64_t from, std::uint64_t size) const {
    const std::uint64_t held = bytes.size();
    // Compares by subtraction, as from + size could overflow. With 50 bytes held at 100, a read of
    // 30 at 120 fits (30 <= 50 - 20) and one of 31 does not.
    return !bytes.empty() && from >= offset && from - offset <= held && size <= held - (from - offset);
}

void ZipArchiveFile::Range::Clear() {
    bytes.clear();
    bytes.shrink_to_fit();
    offset = 0;
}

void ZipArchiveFile::ReadAt(std::uint64_t offset, void* destination, std::size_t size) const {
    for (const Range* range : {&held_, &readAhead_}) {
        if (!range->Covers(offset, size)) continue;
        // memcpy must not be given a null pointer, even for zero bytes.
        if (size > 0) std::memcpy(destination, range->bytes.data() + (offset - range->offset), size);
        return;
    }
    ReadFromDisk(offset, destination, size);
}

bool ZipArchiveFile::Fill(Range& range, std::uint64_t offset, std::uint64_t size) const {
    range.Clear();
    // The limit applies to the size asked for, before it is cut at the end of the file.
    if (offset >= size_ || size > kMaxReadAhead) return false;
    // Filled apart from the range, so that a read that throws leaves the range empty.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::min(size, size_ - offset)));
    ReadFromDisk(offset, bytes.data(), bytes.size());
    range.bytes = std::move(bytes);
    range.offset = offset;
    return true;
}

void ZipArchiveFile::ReadAhead(std::uint64_t offset, std::uint64_t size) const {
    // Compares the cut size, because the held range was cut too; the inner min keeps the
    // subtraction from wrapping for an offset past the end.
    if (held_.Covers(offset, std::min(size, size_ - std::min(offset, size_)))) {
        DropReadAhead();
        return;
    }
    Fill(readAhead_, offset, size);
}

void ZipArchiveFile::DropReadAhead() const { readAhead_.Clear(); }

void ZipArchiveFile::Hold(std::uint64_t offset, std::uint64_t size) const { Fill(held_, offset, size); }

void ZipArchiveFile::ReleaseHeld() const { held_.Clear(); }

}  // namespace autorun
