/*
 * Decodes JPEG data to packed RGB through libjpeg. The file variant reads the whole file into
 * memory and hands it on with its path as the name for error messages. libjpeg expects its
 * fatal-error callback not to return, so the callback stores the message and jumps back into the
 * decoder function, which frees libjpeg's state and throws.
 */
#include "bench_picture.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace autorun::bench {

namespace {

struct ErrorExit {
    // Must stay the first member: libjpeg knows only this address, and OnError casts it back to
    // the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    auto* error = reinterpret_cast<ErrorExit*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

}  // namespace

RgbPicture DecodeJpegBytes(const std::string& bytes, const std::string& name) {
    RgbPicture picture;
    jpeg_decompress_struct info{};
    ErrorExit error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    jpeg_create_decompress(&info);
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        throw std::runtime_error(name + ": " + error.message);
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Has to come after the header, which sets a default, and before the start, which fixes the
    // output format.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3);
    while (info.output_scanline < info.output_height) {
        // At width 100, scanline 2 starts at byte 2 * 100 * 3 = 600.
        JSAMPROW row = picture.rgb.data() +
                       static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(picture.width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

RgbPicture DecodeJpegFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the picture " + path);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeJpegBytes(bytes, path);
}

}  // namespace autorun::bench
