#pragma once
// Turns a file's bytes into a C++ source that defines them as a byte array, so that a picture
// drawn at build time is compiled into the launcher.
#include <string>

namespace autorun::artwork {

// Defines `const unsigned char <symbol>[]` and `const std::size_t <symbol>Size` in namespace
// autorun, declared by the given header. Throws std::runtime_error on a read or write failure.
void WriteByteArraySource(const std::string& inputPath, const std::string& outputPath, const std::string& symbol,
                          const std::string& header);

}  // namespace autorun::artwork
