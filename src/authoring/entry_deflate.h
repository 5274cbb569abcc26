#pragma once
// One archive entry's data: a file deflated whole in memory by libdeflate.
#include <cstdint>
#include <string>

#include "authoring/zip_records.h"

struct libdeflate_compressor;

namespace autorun {

inline constexpr int kPackLevel = 6;

// A libdeflate compressor at kPackLevel for one thread.
class WholeFileDeflater {
public:
    WholeFileDeflater();
    ~WholeFileDeflater();
    WholeFileDeflater(const WholeFileDeflater&) = delete;
    WholeFileDeflater& operator=(const WholeFileDeflater&) = delete;

    // Reads the file (of the size `size`, as listed) and fills method, crc, size and
    // compressedSize of `entry`; returns the data to write. Stored when deflating does not
    // make it smaller; never larger than the file. Throws Error when the file cannot be read
    // or its size changed.
    std::string Compress(const std::string& path, std::uint64_t size, ZipEntryRecord& entry);

private:
    libdeflate_compressor* compressor_;
    // Reused from file to file: the file read, and the output bound libdeflate writes into.
    std::string input_;
    std::string scratch_;
};

}  // namespace autorun
