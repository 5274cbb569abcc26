#include "platform/zip/zip_reader_inflate.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

namespace autorun {
namespace {

constexpr int kRawDeflateWindowBits = -15;

// zlib counts in uInt; larger buffers are handed over in pieces.
uInt NextChunk(std::uint64_t& pending) {
    auto chunk = static_cast<uInt>(std::min<std::uint64_t>(pending, UINT_MAX));
    pending -= chunk;
    return chunk;
}

class InflateStream {
public:
    InflateStream() { initResult_ = inflateInit2(&stream_, kRawDeflateWindowBits); }
    ~InflateStream() {
        if (initResult_ == Z_OK) inflateEnd(&stream_);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    bool Ready() const { return initResult_ == Z_OK; }
    z_stream& Get() { return stream_; }

private:
    z_stream stream_{};
    int initResult_ = Z_STREAM_ERROR;
};

InflateResult Result(InflateStatus status, std::uint64_t produced, const char* detail = nullptr) {
    return InflateResult{status, produced, detail ? detail : ""};
}

}  // namespace

InflateResult InflateRaw(const unsigned char* input, std::uint64_t inputSize,
                         unsigned char* output, std::uint64_t outputSize) {
    InflateStream holder;
    if (!holder.Ready()) return Result(InflateStatus::OutOfMemory, 0);
    z_stream& z = holder.Get();
    z.next_in = const_cast<Bytef*>(input);
    z.next_out = output;
    std::uint64_t inputPending = inputSize;
    std::uint64_t outputPending = outputSize;
    // Once the declared size is full, one more byte of room tells whether the stream
    // really ends there or would go on producing.
    unsigned char overflowByte = 0;
    bool inOverflowByte = false;
    for (;;) {
        if (z.avail_in == 0 && inputPending > 0) z.avail_in = NextChunk(inputPending);
        if (z.avail_out == 0 && outputPending > 0) {
            z.avail_out = NextChunk(outputPending);
        } else if (z.avail_out == 0 && !inOverflowByte) {
            z.next_out = &overflowByte;
            z.avail_out = 1;
            inOverflowByte = true;
        }
        int rc = inflate(&z, Z_NO_FLUSH);
        if (inOverflowByte && z.avail_out == 0) {
            return Result(InflateStatus::LongerThanDeclared, outputSize);
        }
        if (rc == Z_STREAM_END) {
            std::uint64_t produced = z.total_out;
            return Result(produced == outputSize ? InflateStatus::Complete
                                                 : InflateStatus::ShorterThanDeclared,
                          produced);
        }
        if (rc == Z_MEM_ERROR) return Result(InflateStatus::OutOfMemory, z.total_out);
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && inputPending == 0) {
            return Result(InflateStatus::TruncatedData, z.total_out);
        }
        if (rc != Z_OK) {
            return Result(InflateStatus::CorruptData, z.total_out, z.msg ? z.msg : "invalid data");
        }
    }
}

}  // namespace autorun
