#include "authoring/entry_deflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <fstream>
#include <vector>

#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::size_t kStreamPiece = 1u << 20;

std::string ReadWhole(const std::string& path, std::uint64_t size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::uint64_t>(in.gcount()) != size || in.peek() != std::char_traits<char>::eof()) {
        throw Error(path + " changed while it was packed");
    }
    return bytes;
}

}  // namespace

WholeFileDeflater::WholeFileDeflater() : compressor_(libdeflate_alloc_compressor(kPackLevel)) {
    if (compressor_ == nullptr) throw Error("cannot start compressing: out of memory");
}

WholeFileDeflater::~WholeFileDeflater() { libdeflate_free_compressor(compressor_); }

std::string WholeFileDeflater::Compress(const std::string& path, std::uint64_t size, ZipEntryRecord& entry) {
    std::string bytes = ReadWhole(path, size);
    entry.size = bytes.size();
    entry.crc = libdeflate_crc32(0, bytes.data(), bytes.size());
    std::string deflated(libdeflate_deflate_compress_bound(compressor_, bytes.size()), '\0');
    const std::size_t produced =
        libdeflate_deflate_compress(compressor_, bytes.data(), bytes.size(), deflated.data(), deflated.size());
    if (produced == 0 || produced >= bytes.size()) {
        entry.method = ZipMethod::Stored;
        entry.compressedSize = bytes.size();
        return bytes;
    }
    deflated.resize(produced);
    deflated.shrink_to_fit();
    entry.method = ZipMethod::Deflated;
    entry.compressedSize = produced;
    return deflated;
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
