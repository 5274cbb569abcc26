// The Xlib floor of the start-up benchmark: the least any X program can do to show the picture:
// one window of the given size, mapped, and at its first Expose the decoded picture put into it
// whole. No toolkit, no fonts, no input method.
//   bench_xlib_floor_window PICTURE.jpg WIDTH HEIGHT
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "bench_picture.h"

namespace {

int Shift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The picture as 32-bit pixels of a TrueColor visual (XDestroyImage frees them).
XImage* PictureImage(Display* display, Visual* visual, int depth, const autorun::bench::RgbPicture& picture) {
    auto* pixels = static_cast<std::uint32_t*>(
        std::malloc(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4));
    const int red = Shift(visual->red_mask), green = Shift(visual->green_mask), blue = Shift(visual->blue_mask);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* rgb = picture.At(x, y);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                   static_cast<std::size_t>(x)] =
                (std::uint32_t{rgb[0]} << red) | (std::uint32_t{rgb[1]} << green) | (std::uint32_t{rgb[2]} << blue);
        }
    }
    return XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, reinterpret_cast<char*>(pixels),
                        static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), 32, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_xlib_floor_window PICTURE.jpg WIDTH HEIGHT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_xlib_floor_window: no X display\n");
        return 2;
    }
    const int screen = DefaultScreen(display);
    const unsigned width = static_cast<unsigned>(std::atoi(argv[2])),
                   height = static_cast<unsigned>(std::atoi(argv[3]));
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                                              BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, "floor");
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    XImage* image = nullptr;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != Expose || event.xexpose.count != 0) continue;
        if (image == nullptr) {
            try {
                image = PictureImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                     autorun::bench::DecodeJpegFile(argv[1]));
            } catch (const std::exception& error) {
                std::fprintf(stderr, "bench_xlib_floor_window: %s\n", error.what());
                return 1;
            }
        }
        XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, 0, 0, static_cast<unsigned>(image->width),
                  static_cast<unsigned>(image->height));
        XFlush(display);
    }
}
