#pragma once
// Raw deflate (no zlib or gzip wrapper), as ZIP entries store it. The compressed data is read
// from the archive in pieces and the output grows with what the stream really produces, so
// neither a declared size nor a compressed size decides how much memory is taken.
#include <cstdint>
#include <string>

#include "platform/zip/zip_reader_file.h"

namespace autorun {

enum class InflateStatus {
    Complete,             // the stream ended having produced exactly the declared size
    CorruptData,          // zlib rejected the data (detail holds its reason)
    TruncatedData,        // the input ended before the end of the deflate stream
    LongerThanDeclared,   // the stream produces more than the declared size
    ShorterThanDeclared,  // the stream ended early; produced holds how much it gave
    OutOfMemory,
};

struct InflateResult {
    InflateStatus status = InflateStatus::Complete;
    std::uint64_t produced = 0;
    std::string detail;
};

// Inflates the `inputSize` bytes at `offset` of `file` into `output` (replacing its content),
// producing at most `declaredSize` bytes. Read errors of the file throw, as its ReadAt does.
InflateResult InflateRaw(const ZipArchiveFile& file, std::uint64_t offset, std::uint64_t inputSize,
                         std::uint64_t declaredSize, std::string& output);

}  // namespace autorun
