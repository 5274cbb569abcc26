#include "authoring/jpeg_writer.h"

#include <vector>

#include "authoring/jpeg_encoder.h"
#include "platform/error.h"

namespace autorun {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kQuality = 90;

struct Rgb {
    unsigned char r, g, b;
};

// The colour at picture pixel (x, y) of a width x height picture drawn at `density`.
Rgb PixelAt(StarterPicture kind, int x, int y, int width, int height, int density) {
    const int shade = 255 * y / height;
    if (kind == StarterPicture::Components) {
        if (y < height / 6) return {30, 40, 60};
        return {static_cast<unsigned char>(235 - shade / 12), static_cast<unsigned char>(238 - shade / 12), 242};
    }
    // The panel behind the menu buttons: half the window wide, room for the longest of the
    // starter's button texts in each of the launcher's languages.
    const bool panel = x >= 10 * density && x < width / 2 && y >= height / 3 && y < height * 7 / 8;
    const int base = panel ? 15 : 60 - shade / 6;
    return {static_cast<unsigned char>(base), static_cast<unsigned char>(base + 10),
            static_cast<unsigned char>(base + 40)};
}

}  // namespace

std::string DrawStarterPicture(StarterPicture kind, int windowWidth, int windowHeight, int density) {
    const long long wide = 1LL * windowWidth * density, high = 1LL * windowHeight * density;
    if (density < 1 || wide < 1 || high < 1 || wide > kMaxSide || high > kMaxSide) {
        throw Error("a picture of " + std::to_string(wide) + " x " + std::to_string(high) + " pixels is not drawn");
    }
    const int width = static_cast<int>(wide), height = static_cast<int>(high);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb pixel = PixelAt(kind, x, y, width, height, density);
            unsigned char* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            out[0] = pixel.r;
            out[1] = pixel.g;
            out[2] = pixel.b;
        }
    }
    return EncodeJpeg(rgb, width, height, kQuality);
}

}  // namespace autorun
