#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/zip/zip_reader_file.h"

namespace autorun {

void ZipArchiveFile::ReadAt(std::uint64_t offset, void* destination, std::size_t size) const {
    const std::uint64_t held = readAhead_.size();
    if (offset >= readAheadOffset_ && offset - readAheadOffset_ <= held && size <= held - (offset - readAheadOffset_)) {
        if (size > 0) std::memcpy(destination, readAhead_.data() + (offset - readAheadOffset_), size);
        return;
    }
    ReadFromDisk(offset, destination, size);
}

void ZipArchiveFile::ReadAhead(std::uint64_t offset, std::uint64_t size) const {
    DropReadAhead();
    if (offset >= size_ || size > kMaxReadAhead) return;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::min(size, size_ - offset)));
    ReadFromDisk(offset, bytes.data(), bytes.size());
    readAhead_ = std::move(bytes);
    readAheadOffset_ = offset;
}

void ZipArchiveFile::DropReadAhead() const {
    readAhead_.clear();
    readAhead_.shrink_to_fit();
    readAheadOffset_ = 0;
}

}  // namespace autorun
