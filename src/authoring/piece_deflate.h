#pragma once
// A large file deflated in pieces on every core and joined into one raw deflate stream.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "authoring/zip_records.h"

namespace autorun {

inline constexpr std::size_t kDeflatePieceBytes = 1u << 20;

// Deflates the file (of the size `size`, as listed) into `out` as one valid raw deflate
// stream and fills method (Deflated), crc, size and compressedSize of `entry`.
//
// The file is read by the calling thread in pieces of `pieceBytes`; each piece is deflated at
// kPackLevel by libdeflate on a worker (one per core, at most 16), on its own, and its CRC-32
// taken there; the calling thread writes the pieces in their order and combines the CRCs.
// Each piece's last block loses its final mark and the piece ends with an empty stored block
// on a byte boundary, so the next one follows it; a piece that deflating does not make smaller
// is written as stored blocks; the stream ends with an empty final block. At most two pieces
// per worker are in flight: memory stays bounded whatever the file's size.
//
// Throws Error when the file cannot be read or its size is not `size`.
void DeflateInPieces(const std::string& path, std::uint64_t size, ZipEntryRecord& entry, std::ostream& out,
                     std::size_t pieceBytes = kDeflatePieceBytes);

}  // namespace autorun
