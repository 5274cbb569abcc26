#pragma once
// One piece of a large file deflated so that pieces written one after another form a single
// raw deflate stream.
#include <string>
#include <string_view>

struct libdeflate_compressor;
struct z_stream_s;

namespace autorun {

// The stream's end: an empty final block, after the last piece.
inline constexpr std::string_view kDeflateStreamEnd{"\x03\x00", 2};

// A libdeflate compressor at kPackLevel and a zlib inflater for one thread.
class JoinablePieceDeflater {
public:
    JoinablePieceDeflater();
    ~JoinablePieceDeflater();
    JoinablePieceDeflater(const JoinablePieceDeflater&) = delete;
    JoinablePieceDeflater& operator=(const JoinablePieceDeflater&) = delete;

    // Replaces `out` with `piece` as deflate blocks of which none is final, ending on a byte
    // boundary: deflated when that is smaller, else stored. Throws Error when deflating fails.
    void Deflate(std::string_view piece, std::string& out);

private:
    libdeflate_compressor* compressor_;
    z_stream_s* inflater_;
    std::string scratch_;  // the inflater's output, thrown away
};

}  // namespace autorun
