// The author's icon for a medium: what autorun-disc medium --icon takes as an icon file and
// what it refuses, on icon files built here byte by byte.
#include <gtest/gtest.h>

#include <cstdint>

#include "authoring/icon_file.h"
#include "platform/error.h"

namespace autorun {
namespace {

void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An icon file of the images, each listed with its true size unless `sizes` says otherwise.
std::string Icon(const std::vector<std::string>& images, std::vector<std::uint32_t> sizes = {}) {
    std::string icon;
    for (std::uint32_t v : {0u, 1u, static_cast<std::uint32_t>(images.size())}) Put(icon, v, 2);
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        icon += std::string("\x10\x10\x00\x00", 4);
        for (std::uint32_t v : {1u, 32u}) Put(icon, v, 2);
        const auto size = i < sizes.size() ? sizes[i] : static_cast<std::uint32_t>(images[i].size());
        Put(icon, size, 4);
        Put(icon, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& image : images) icon += image;
    return icon;
}

const std::string kBitmap = std::string("\x28\x00\x00\x00", 4) + std::string(60, '\0');
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(30, '\0');

TEST(IconFile, TakesBitmapAndPngImages) {
    for (const std::string& icon : {Icon({kBitmap}), Icon({kPng}), Icon({kBitmap, kBitmap, kPng})}) {
        EXPECT_NO_THROW(CheckIconFile(icon, "a.ico"));
    }
}

TEST(IconFile, RefusesWhatIsNoIcon) {
    std::string cursor = Icon({kBitmap});
    cursor[2] = 2;  // a cursor file has type 2
    const struct {
        const char* name;
        std::string bytes;
        std::string why;
    } cases[] = {
        {"empty", "", "it does not begin with an icon header"},
        {"a PNG file", kPng, "it does not begin with an icon header"},
        {"a cursor", cursor, "it does not begin with an icon header"},
        {"no images", Icon({}), "it holds no image"},
        {"directory cut short", Icon({kBitmap, kBitmap}).substr(0, 30), "its list of images ends early"},
        {"image past the end", Icon({kBitmap}, {1000}), "image 1 lies past its end"},
        {"image neither bitmap nor PNG", Icon({kBitmap, std::string(64, 'x')}),
         "image 2 is neither a bitmap nor a PNG"},
    };
    for (const auto& c : cases) {
        try {
            CheckIconFile(c.bytes, "a.ico");
            ADD_FAILURE() << c.name << " was taken";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "a.ico is not an icon file (.ico): " + c.why) << c.name;
        }
    }
}

}  // namespace
}  // namespace autorun
