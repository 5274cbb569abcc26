#include "view/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace autorun {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to
// the setjmp of the function that called libjpeg. Those functions hold no objects with
// destructors, so the jump skips nothing.
struct JumpingErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void JumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

void InstallErrorManager(jpeg_decompress_struct& info, JumpingErrorManager& errors) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOnError;
    errors.base.emit_message = IgnoreMessage;
}

}  // namespace

int ReadJpegHeader(const unsigned char* data, std::size_t size, int* width, int* height) {
    jpeg_decompress_struct info;
    JumpingErrorManager errors;
    InstallErrorManager(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return errors.base.msg_code;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (static_cast<unsigned long>(info.image_width) * info.image_height > kMaxJpegPixels) {
        jpeg_destroy_decompress(&info);
        return JERR_OUT_OF_MEMORY;
    }
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return 0;
}

int DecodeJpegRgb(const unsigned char* data, std::size_t size, int width, int height, unsigned char* rgb) {
    jpeg_decompress_struct info;
    JumpingErrorManager errors;
    InstallErrorManager(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return errors.base.msg_code;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (static_cast<int>(info.output_width) != width || static_cast<int>(info.output_height) != height ||
        info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return JERR_CONVERSION_NOTIMPL;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return 0;
}

}  // namespace autorun
