#include "ui/fltk/main_window_icon.h"
#include "ui/fltk/face_guard.h"

#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <vector>

namespace autorun {

namespace {

struct Rgba {
    unsigned char r, g, b, a;
};

// The colour of the disc at a distance from its centre, as a fraction of its radius.
Rgba DiscColor(double distance) {
    if (distance > 1.0 || distance < 0.16) return {0, 0, 0, 0};  // outside, and the centre hole
    if (distance < 0.24) return {120, 120, 130, 255};            // rim of the hole
    if (distance < 0.45) return {30, 70, 190, 255};              // the label ring
    if (distance > 0.92) return {110, 110, 120, 255};            // outer edge
    const auto shade = static_cast<unsigned char>(190 + 40 * distance);
    return {shade, shade, static_cast<unsigned char>(shade + 10 > 255 ? 255 : shade + 10), 255};
}

std::vector<unsigned char> DrawDisc(int side) {
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(side * side * 4));
    const double centre = (side - 1) / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Rgba c = DiscColor(std::hypot(x - centre, y - centre) / (side / 2.0));
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return pixels;
}

void SetIconImages(Fl_Window& window) {
    // FLTK copies the images it is given.
    const std::vector<unsigned char> large = DrawDisc(32);
    const std::vector<unsigned char> small = DrawDisc(16);
    const Fl_RGB_Image largeImage(large.data(), 32, 32, 4);
    const Fl_RGB_Image smallImage(small.data(), 16, 16, 4);
    const Fl_RGB_Image* images[] = {&largeImage, &smallImage};
    window.icons(images, 2);
}

}  // namespace

void SetLauncherIcon(Fl_Window& window) {
    DrawGuarded([&window] { SetIconImages(window); });  // without memory for the images, no icon
}

}  // namespace autorun
