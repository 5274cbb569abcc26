#pragma once
// Raw deflate (no zlib or gzip wrapper), as ZIP entries store it, into a buffer of the size
// the entry declares.
#include <cstdint>
#include <string>

namespace autorun {

enum class InflateStatus {
    Complete,            // the stream ended having produced exactly the declared size
    CorruptData,         // zlib rejected the data (detail holds its reason)
    TruncatedData,       // the input ended before the end of the deflate stream
    LongerThanDeclared,  // the stream produces more than the declared size
    ShorterThanDeclared, // the stream ended early; produced holds how much it gave
    OutOfMemory,
};

struct InflateResult {
    InflateStatus status = InflateStatus::Complete;
    std::uint64_t produced = 0;
    std::string detail;
};

InflateResult InflateRaw(const unsigned char* input, std::uint64_t inputSize,
                         unsigned char* output, std::uint64_t outputSize);

}  // namespace autorun
