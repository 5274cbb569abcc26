/*
 * Packs one file in memory and fills the sizes, checksum and method of its archive record. The
 * file is read whole, checked against its listed size, then deflated, or kept as it is when that
 * saves nothing. Both buffers belong to the object and are overwritten by each call, so one object
 * serves one file at a time.
 */
#include "authoring/entry_deflate.h"

#include <filesystem>
#include <libdeflate.h>

#include <fstream>

#include "platform/error.h"

namespace autorun {

namespace {

// Reads the whole file into `bytes`, reusing its memory.
void ReadWhole(const std::string& path, std::uint64_t size, std::string& bytes) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A short count shows that the file shrank; a byte still waiting after `size` shows that it
    // grew.
    if (static_cast<std::uint64_t>(in.gcount()) != size || in.peek() != std::char_traits<char>::eof()) {
        throw Error(path + " changed while it was packed");
    }
}

}  // namespace

WholeFileDeflater::WholeFileDeflater() : compressor_(libdeflate_alloc_compressor(kPackLevel)) {
    if (compressor_ == nullptr) throw Error("cannot start compressing: out of memory");
}

WholeFileDeflater::~WholeFileDeflater() { libdeflate_free_compressor(compressor_); }

std::string WholeFileDeflater::Compress(const std::string& path, std::uint64_t size, ZipEntryRecord& entry) {
    ReadWhole(path, size, input_);
    entry.size = input_.size();
    entry.crc = libdeflate_crc32(0, input_.data(), input_.size());
    scratch_.resize(libdeflate_deflate_compress_bound(compressor_, input_.size()));
    const std::size_t produced =
        libdeflate_deflate_compress(compressor_, input_.data(), input_.size(), scratch_.data(), scratch_.size());
    // libdeflate returns 0 when the output does not fit. A tie is stored too: 100 bytes deflated
    // to 100 gain nothing, and an empty file is always stored.
    const bool stored = produced == 0 || produced >= input_.size();
    entry.method = stored ? ZipMethod::Stored : ZipMethod::Deflated;
    entry.compressedSize = stored ? input_.size() : produced;
    return stored ? input_ : scratch_.substr(0, produced);
}

}  // namespace autorun
