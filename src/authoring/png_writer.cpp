/*
 * Builds a PNG file in memory from raw RGB rows. EncodePng puts a filter byte before each row,
 * compresses the rows as one zlib stream, and has Chunk frame the header, the data and the end
 * mark in the order the format requires.
 */
#include "authoring/png_writer.h"

#include <zlib.h>

#include <cstdint>

#include "platform/error.h"

namespace autorun {

namespace {

// Most significant byte first, as PNG wants it: 640 becomes 00 00 02 80.
void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, while the CRC covers the four type letters and the data. An
// empty chunk such as IEND thus has length 0 but still a CRC.
void Chunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutU32(out, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgb) {
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    // A picture of 2 x 2 needs exactly 12 bytes. The signs are tested first, so a negative width's
    // huge stride is never relied on.
    if (width <= 0 || height <= 0 || rgb.size() != stride * static_cast<std::size_t>(height)) {
        throw Error("no picture to write");
    }
    std::string rows;  // each row after its filter byte 0 (none)
    rows.reserve((stride + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows += '\0';
        rows.append(reinterpret_cast<const char*>(rgb.data()) + stride * static_cast<std::size_t>(y), stride);
    }
    // compressBound gives the largest possible result, so the buffer suffices; compress2 then sets
    // packedSize to the length used, and the rest is cut off.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                  static_cast<uLong>(rows.size()), 6) != Z_OK) {
        throw Error("cannot compress the picture");
    }
    packed.resize(packedSize);
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    // The explicit length 5 keeps the zero bytes, at which a plain string literal would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
    std::string png("\x89PNG\r\n\x1A\n", 8);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

}  // namespace autorun
