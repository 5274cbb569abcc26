#pragma once
// Little-endian numbers in the byte strings of Windows file formats (programs, resources, icons).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace autorun {

// The `size`-byte number at `offset`; the caller has checked that it lies inside.
inline std::uint32_t ReadLittle(std::string_view bytes, std::size_t offset, unsigned size) {
    std::uint32_t value = 0;
    for (unsigned i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

inline void AppendLittle(std::string& out, std::uint32_t value, unsigned size) {
    for (unsigned i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void WriteLittle(std::string& bytes, std::size_t offset, std::uint32_t value, unsigned size) {
    for (unsigned i = 0; i < size; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// `bytes` grown with zeros to a multiple of `alignment`.
inline void PadTo(std::string& bytes, std::size_t alignment) {
    bytes.append((alignment - bytes.size() % alignment) % alignment, '\0');
}

}  // namespace autorun
