#include "icon_writer.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace autorun::artwork {

namespace {

struct Bgra {
    std::uint8_t b, g, r, a;
};

// A grey disc with a blue label ring and a hole, as the Linux window's icon shows it.
Bgra DiscColor(double distance) {
    if (distance > 1.0 || distance < 0.16) return {0, 0, 0, 0};
    if (distance < 0.24) return {130, 120, 120, 255};
    if (distance < 0.45) return {190, 70, 30, 255};
    if (distance > 0.92) return {120, 110, 110, 255};
    const auto shade = static_cast<std::uint8_t>(190 + 40 * distance);
    return {static_cast<std::uint8_t>(shade + 10 > 255 ? 255 : shade + 10), shade, shade, 255};
}

void Put16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

Bgra PixelAt(int side, int x, int y) {
    const double centre = (side - 1) / 2.0;
    return DiscColor(std::hypot(x - centre, y - centre) / (side / 2.0));
}

// One small icon image: a BITMAPINFOHEADER of twice the height (colour rows, then the mask),
// the rows bottom-up in BGRA, and an all-clear AND mask (the alpha channel decides).
std::string BitmapImage(int side) {
    std::string image;
    Put32(image, 40);
    Put32(image, static_cast<std::uint32_t>(side));
    Put32(image, static_cast<std::uint32_t>(side * 2));
    Put16(image, 1);
    Put16(image, 32);
    for (int i = 0; i < 6; ++i) Put32(image, 0);
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x) {
            const Bgra c = PixelAt(side, x, y);
            image.append(
                {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), static_cast<char>(c.a)});
        }
    }
    const int maskRow = ((side + 31) / 32) * 4;
    image.append(static_cast<std::size_t>(maskRow * side), '\0');
    return image;
}

void PutBig32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PngChunk(std::string& out, const char* type, const std::string& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBig32(out, static_cast<std::uint32_t>(
                      crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// The large image as PNG (RGBA, 8 bits a channel), as icons from Windows Vista on carry it:
// a bitmap of 256 pixels would be a quarter of a megabyte.
std::string PngImage(int side) {
    std::string rows;
    for (int y = 0; y < side; ++y) {
        rows.push_back('\0');  // no filter
        for (int x = 0; x < side; ++x) {
            const Bgra c = PixelAt(side, x, y);
            rows.append(
                {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                  static_cast<uLong>(rows.size()), 9) != Z_OK) {
        throw std::runtime_error("cannot compress the icon's large image");
    }
    packed.resize(packedSize);
    std::string header;
    PutBig32(header, static_cast<std::uint32_t>(side));
    PutBig32(header, static_cast<std::uint32_t>(side));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter method, no interlace
    std::string png("\x89PNG\r\n\x1A\n", 8);
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", "");
    return png;
}

}  // namespace

void WriteLauncherIcon(const std::string& path) {
    // The sizes Explorer asks for: small and large icons at 100 % and 150 %, the tiles, and the
    // extra-large view.
    const std::vector<int> sides = {16, 24, 32, 48, 256};
    std::vector<std::string> images;
    for (int side : sides) images.push_back(side >= 256 ? PngImage(side) : BitmapImage(side));
    std::string file;
    Put16(file, 0);
    Put16(file, 1);  // an icon
    Put16(file, static_cast<unsigned>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.push_back(static_cast<char>(sides[i] & 0xFF));  // 0 stands for 256
        file.push_back(static_cast<char>(sides[i] & 0xFF));
        file.push_back(0);  // no palette
        file.push_back(0);
        Put16(file, 1);
        Put16(file, 32);
        Put32(file, static_cast<std::uint32_t>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& image : images) file += image;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace autorun::artwork
