/*
 * Decides whether bytes can serve as a Windows icon and throws Error at the first thing that does
 * not hold. The checks go from the outside in: the header, the room for the directory, then for
 * each entry the range and the first bytes of its image. Each check keeps the reads after it
 * inside the bytes, so their order matters.
 */
#include "authoring/icon_file.h"

#include <cstdint>

#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1A\n", 8);

std::uint32_t Read(std::string_view bytes, std::size_t offset, unsigned size) {
    std::uint32_t value = 0;
    // Little-endian: the last byte is taken first, so 28 00 00 00 gives 40.
    for (unsigned i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// A bitmap image begins with the size of its header: BITMAPCOREHEADER (12) to BITMAPV5HEADER (124).
bool IsImage(std::string_view image) {
    if (image.substr(0, kPngSignature.size()) == kPngSignature) return true;
    if (image.size() < 4) return false;
    const std::uint32_t header = Read(image, 0, 4);
    return header == 12 || header == 40 || header == 52 || header == 56 || header == 108 || header == 124;
}

}  // namespace

void CheckIconFile(std::string_view bytes, const std::string& path) {
    const auto fail = [&](const std::string& why) { throw Error(path + " is not an icon file (.ico): " + why); };
    if (bytes.size() < kHeaderSize || Read(bytes, 0, 2) != 0 || Read(bytes, 2, 2) != 1) {
        fail("it does not begin with an icon header");
    }
    const std::uint32_t count = Read(bytes, 4, 2);
    if (count == 0) fail("it holds no image");
    if (kHeaderSize + kDirectoryEntrySize * count > bytes.size()) fail("its list of images ends early");
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = kHeaderSize + kDirectoryEntrySize * i;
        const std::uint32_t size = Read(bytes, entry + 8, 4), offset = Read(bytes, entry + 12, 4);
        // Subtracting avoids a 32-bit sum that could wrap: offset 0xFFFFFFF0 plus size 0x20 would
        // come out as 0x10.
        if (offset > bytes.size() || size > bytes.size() - offset)
            fail("image " + std::to_string(i + 1) + " lies past its end");
        if (!IsImage(bytes.substr(offset, size)))
            fail("image " + std::to_string(i + 1) + " is neither a bitmap nor a PNG");
    }
}

}  // namespace autorun
