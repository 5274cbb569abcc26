#include "authoring/joinable_piece.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "authoring/entry_deflate.h"
#include "platform/error.h"

// libdeflate deflates a whole buffer into a complete stream: its last block is marked final
// and ends anywhere in its last byte. To let another piece follow, the final mark is cleared
// and an empty stored block is put at the exact end (three bits of header, padding to the
// byte, a length of 0 and its complement), as a sync flush ends its output. Both bit
// positions come from reading the piece back with zlib, which stops at each block boundary
// and tells how many bits of its last byte it has not used.

namespace autorun {

namespace {

constexpr std::size_t kMaxStoredBlock = 0xFFFF;
constexpr std::size_t kStoredBlockHeader = 5;
constexpr std::size_t kScratchBytes = 64u << 10;

// In bits from the start of a complete raw deflate stream.
struct FinalBlock {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

std::size_t StoredSize(std::size_t size) {
    const std::size_t blocks = std::max<std::size_t>(1, (size + kMaxStoredBlock - 1) / kMaxStoredBlock);
    return size + blocks * kStoredBlockHeader;
}

void Stored(std::string_view piece, std::string& out) {
    out.clear();
    do {
        const std::size_t length = std::min(piece.size(), kMaxStoredBlock);
        const std::size_t complement = ~length & 0xFFFF;
        out += '\0';  // not final, stored; the rest of the byte pads the header
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(complement & 0xFF);
        out += static_cast<char>(complement >> 8);
        out.append(piece.substr(0, length));
        piece.remove_prefix(length);
    } while (!piece.empty());
}

void ClearBit(std::string& bytes, std::uint64_t bit) {
    char& byte = bytes[static_cast<std::size_t>(bit / 8)];
    byte = static_cast<char>(static_cast<unsigned char>(byte) & ~(1u << (bit % 8)));
}

FinalBlock FindFinalBlock(z_stream& inflater, const std::string& deflated, std::string& scratch) {
    if (inflateReset(&inflater) != Z_OK) throw Error("cannot read back a deflated piece");
    inflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    inflater.avail_in = static_cast<uInt>(deflated.size());
    std::uint64_t blockStart = 0;
    for (;;) {
        inflater.next_out = reinterpret_cast<Bytef*>(scratch.data());
        inflater.avail_out = static_cast<uInt>(scratch.size());
        if (inflate(&inflater, Z_BLOCK) != Z_OK) throw Error("a deflated piece does not read back");
        if ((inflater.data_type & 128) == 0) continue;  // inside a block
        const std::uint64_t at = inflater.total_in * 8 - static_cast<unsigned>(inflater.data_type & 7);
        if (inflater.data_type & 64) return {blockStart, at};  // the block just ended was the final one
        blockStart = at;
    }
}

}  // namespace

JoinablePieceDeflater::JoinablePieceDeflater()
    : compressor_(libdeflate_alloc_compressor(kPackLevel)), inflater_(new z_stream{}), scratch_(kScratchBytes, '\0') {
    if (compressor_ == nullptr || inflateInit2(inflater_, -MAX_WBITS) != Z_OK) {
        libdeflate_free_compressor(compressor_);
        delete inflater_;
        throw Error("cannot start compressing: out of memory");
    }
}

JoinablePieceDeflater::~JoinablePieceDeflater() {
    inflateEnd(inflater_);
    delete inflater_;
    libdeflate_free_compressor(compressor_);
}

void JoinablePieceDeflater::Deflate(std::string_view piece, std::string& out) {
    out.resize(libdeflate_deflate_compress_bound(compressor_, piece.size()));
    const std::size_t produced =
        libdeflate_deflate_compress(compressor_, piece.data(), piece.size(), out.data(), out.size());
    if (produced == 0 || produced + kStoredBlockHeader >= StoredSize(piece.size())) return Stored(piece, out);
    out.resize(produced);
    const FinalBlock final = FindFinalBlock(*inflater_, out, scratch_);
    ClearBit(out, final.start);
    out.resize(static_cast<std::size_t>((final.end + 7) / 8));
    const unsigned used = static_cast<unsigned>(final.end % 8);
    if (used != 0) out.back() = static_cast<char>(static_cast<unsigned char>(out.back()) & ((1u << used) - 1));
    if (used == 0 || used > 5) out += '\0';  // the stored block's header does not fit in the last byte
    out.append("\x00\x00\xFF\xFF", 4);
}

}  // namespace autorun
