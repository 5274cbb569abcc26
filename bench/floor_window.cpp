// The FLTK floor of the start-up benchmark: the least a program of ours can do to show a window
// of the launcher's size with the same JPEG picture (FLTK, libjpeg, no configuration, no
// widgets). The picture is decoded at the first paint, as the launcher does.
//   bench_floor_window PICTURE.jpg WIDTH HEIGHT
// A picture that cannot be decoded ends it with a message: the benchmark must never time a
// floor that paints less than the launcher.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "bench_picture.h"

namespace {

using autorun::bench::RgbPicture;

class PictureWindow : public Fl_Window {
public:
    PictureWindow(int w, int h, const char* path) : Fl_Window(w, h, "floor"), path_(path) {}

    void draw() override {
        if (picture_.rgb.empty()) {
            try {
                picture_ = autorun::bench::DecodeJpegFile(path_);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "bench_floor_window: %s\n", error.what());
                std::exit(1);
            }
        }
        fl_draw_image(picture_.rgb.data(), 0, 0, picture_.width, picture_.height, 3);
    }

private:
    const char* path_;
    RgbPicture picture_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_floor_window PICTURE.jpg WIDTH HEIGHT\n");
        return 2;
    }
    Fl::visual(FL_RGB);
    PictureWindow window(std::atoi(argv[2]), std::atoi(argv[3]), argv[1]);
    window.end();
    window.show();
    return Fl::run();
}
