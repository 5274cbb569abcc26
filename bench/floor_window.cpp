// The floor of the start-up benchmark: the least a program of ours can do to show a window of
// the launcher's size with the same JPEG picture (FLTK, libjpeg, no configuration, no widgets).
//   bench_floor_window PICTURE.jpg WIDTH HEIGHT
// Prints "painted" once the first full paint has reached the X server.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Picture Decode(const char* path) {
    Picture picture;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return picture;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.rgb.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.rgb.data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(picture.width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return picture;
}

class PictureWindow : public Fl_Window {
public:
    PictureWindow(int w, int h, const char* path) : Fl_Window(w, h, "floor"), path_(path) {}
    bool painted = false;

    void draw() override {
        if (picture_.rgb.empty()) picture_ = Decode(path_);  // decoded at the first paint, as the launcher does
        fl_rectf(0, 0, w(), h(), FL_BACKGROUND_COLOR);
        if (!picture_.rgb.empty()) fl_draw_image(picture_.rgb.data(), 0, 0, picture_.width, picture_.height, 3);
        painted = true;
    }

private:
    const char* path_;
    Picture picture_;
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
    while (!window.painted) {
        if (Fl::wait() < 0) break;
        Fl::flush();  // Fl::wait() draws only before it blocks: draw what the events just damaged
    }
    XSync(fl_display, False);
    std::printf("painted\n");
    std::fflush(stdout);
    return Fl::run();
}
