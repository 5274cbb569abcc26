#include "authoring/entry_deflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <fstream>
#include <vector>

#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::size_t kStreamPiece = 1u << 20;

// Reads the whole file into `bytes`, reusing its memory.
void ReadWhole(const std::string& path, std::uint64_t size, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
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
    const bool stored = produced == 0 || produced >= input_.size();
    entry.method = stored ? ZipMethod::Stored : ZipMethod::Deflated;
    entry.compressedSize = stored ? input_.size() : produced;
    return stored ? input_ : scratch_.substr(0, produced);
}

void DeflateStream(const std::string& path, ZipEntryRecord& entry, std::ostream& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    z_stream stream{};
    if (deflateInit2(&stream, kPackLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw Error("cannot start compressing " + path);
    }
    entry.method = ZipMethod::Deflated;
    std::vector<char> input(kStreamPiece), output(kStreamPiece);
    int flush = Z_NO_FLUSH;
    do {
        in.read(input.data(), static_cast<std::streamsize>(input.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (in.bad()) break;
        entry.crc = libdeflate_crc32(entry.crc, input.data(), got);
        entry.size += got;
        flush = in.eof() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = static_cast<uInt>(got);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = static_cast<uInt>(output.size());
            deflate(&stream, flush);
            const std::size_t produced = output.size() - stream.avail_out;
            out.write(output.data(), static_cast<std::streamsize>(produced));
            entry.compressedSize += produced;
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    if (in.bad()) throw Error("cannot read " + path);
}

}  // namespace autorun
