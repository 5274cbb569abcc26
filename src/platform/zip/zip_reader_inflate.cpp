/*
 * Inflates one raw deflate stream from the archive into a string. InflateRaw feeds zlib with input
 * pieces of up to 64 KiB, while Output supplies room that grows towards the declared size and then
 * one spare byte. Each round refills the input if it is used up, makes room, calls inflate and
 * sorts its return code into a status. Problems with the data come back as a status, while read
 * errors and failed allocations throw.
 */
#include "platform/zip/zip_reader_inflate.h"

#include <algorithm>
#include <new>
#include <vector>
#include <zlib.h>

namespace autorun {
namespace {

// Negative bits tell zlib to expect no header or checksum; 15 is the largest window, 32 KiB.
constexpr int kRawDeflateWindowBits = -15;
constexpr std::size_t kInputPiece = 64 * 1024;
constexpr std::uint64_t kFirstOutputSize = 64 * 1024;

// Ties inflateEnd to a successful inflateInit2. It cannot be copied, because zlib's internal state
// belongs to this one z_stream.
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
    // Zeroed, so that zlib uses its default allocators and starts with no input and no output
    // room.
    z_stream stream_{};
    int initResult_ = Z_STREAM_ERROR;
};

InflateResult Result(InflateStatus status, std::uint64_t produced, const char* detail = nullptr) {
    return InflateResult{status, produced, detail ? detail : ""};
}

// The output buffer: doubles when full, up to the declared size, then offers one spare byte
// that tells whether the stream really ends there or would go on producing.
class Output {
public:
    Output(std::string& bytes, std::uint64_t declared) : bytes_(bytes), declared_(declared) { bytes_.clear(); }

    // Points `z` at free room; false when the declared size and the spare byte are used up.
    bool MakeRoom(z_stream& z) {
        if (z.avail_out > 0) return true;
        const std::uint64_t used = Used(z);
        // With 100000 declared, the buffer grows to 65536, then to 100000, and after that the
        // spare byte is offered. With 0 declared, the spare byte comes at once.
        if (used < declared_) {
            Grow(used, z);
            return true;
        }
        if (inSpare_) return false;
        inSpare_ = true;
        z.next_out = &spare_;
        z.avail_out = 1;
        return true;
    }

    bool SpareUsed(const z_stream& z) const { return inSpare_ && z.avail_out == 0; }

    // Cuts the buffer to what was produced.
    void Finish(const z_stream& z) { bytes_.resize(static_cast<std::size_t>(std::min(Used(z), declared_))); }

private:
    // The spare byte is offered once the buffer is full, and avail_out then describes that byte,
    // not the buffer.
    std::uint64_t Used(const z_stream& z) const { return inSpare_ ? declared_ : bytes_.size() - z.avail_out; }

    void Grow(std::uint64_t used, z_stream& z) {
        const std::uint64_t wanted = std::max<std::uint64_t>(kFirstOutputSize, 2 * bytes_.size());
        // The last bound keeps the new room within zlib's 32-bit avail_out.
        const std::uint64_t size = std::min({wanted, declared_, used + UINT32_MAX});
        bytes_.resize(static_cast<std::size_t>(size));
        // resize may move the buffer, so the pointer is set again from the count of bytes used.
        z.next_out = reinterpret_cast<Bytef*>(bytes_.data()) + used;
        z.avail_out = static_cast<uInt>(size - used);
    }

    std::string& bytes_;
    std::uint64_t declared_;
    unsigned char spare_ = 0;
    bool inSpare_ = false;
};

}  // namespace

InflateResult InflateRaw(const ZipArchiveFile& file, std::uint64_t offset, std::uint64_t inputSize,
                         std::uint64_t declaredSize, std::string& output) {
    InflateStream holder;
    if (!holder.Ready()) return Result(InflateStatus::OutOfMemory, 0);
    z_stream& z = holder.Get();
    std::vector<unsigned char> piece(static_cast<std::size_t>(std::min<std::uint64_t>(inputSize, kInputPiece)));
    std::uint64_t inputRead = 0;
    Output out(output, declaredSize);
    for (;;) {
        // The piece is overwritten once zlib has consumed all of it.
        if (z.avail_in == 0 && inputRead < inputSize) {
            const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(inputSize - inputRead, piece.size()));
            file.ReadAt(offset + inputRead, piece.data(), size);
            inputRead += size;
            z.next_in = piece.data();
            z.avail_in = static_cast<uInt>(size);
        }
        if (!out.MakeRoom(z)) return Result(InflateStatus::LongerThanDeclared, declaredSize);
        const int rc = inflate(&z, Z_NO_FLUSH);
        // Tested before the end of the stream, because one call can both write the surplus byte
        // and reach the end mark.
        if (out.SpareUsed(z)) return Result(InflateStatus::LongerThanDeclared, declaredSize);
        if (rc == Z_STREAM_END) {
            out.Finish(z);
            const std::uint64_t produced = z.total_out;
            return Result(produced == declaredSize ? InflateStatus::Complete : InflateStatus::ShorterThanDeclared,
                          produced);
        }
        if (rc == Z_MEM_ERROR) return Result(InflateStatus::OutOfMemory, z.total_out);
        // MakeRoom has left output room, so a lack of progress with all input consumed means that
        // the end mark is missing. Empty input ends here too.
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && inputRead == inputSize) {
            return Result(InflateStatus::TruncatedData, z.total_out);
        }
        if (rc != Z_OK) {
            // zlib does not set a message for every error.
            return Result(InflateStatus::CorruptData, z.total_out, z.msg ? z.msg : "invalid data");
        }
    }
}

}  // namespace autorun
