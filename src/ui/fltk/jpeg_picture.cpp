#include "ui/fltk/jpeg_picture.h"

#include <FL/Fl_Image.H>

#include <csetjmp>
#include <cstdio>
#include <string>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/error.h"

namespace autorun {

namespace {

// Larger pictures are refused as libjpeg refuses what it cannot allocate.
constexpr unsigned long kMaxPixels = 64UL * 1024 * 1024;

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

// 0, or libjpeg's message code.
int ReadHeader(const unsigned char* data, std::size_t size, int* width, int* height) {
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
    if (static_cast<unsigned long>(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return JERR_OUT_OF_MEMORY;
    }
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return 0;
}

// Decodes into rgb (width * height * 3 bytes, as the header said); 0, or libjpeg's message
// code. A stream cut short is only a warning: libjpeg fills the missing rows.
int DecodeRgb(const unsigned char* data, std::size_t size, int width, int height, unsigned char* rgb) {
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

[[noreturn]] void ThrowJpegError(int code) {
    throw Error("JPEG error #" + std::to_string(code));
}

}  // namespace

JpegPicture::JpegPicture() = default;

JpegPicture::JpegPicture(const unsigned char* data, std::size_t size)
    : JpegPicture(std::vector<unsigned char>(data, data + size)) {}

JpegPicture::JpegPicture(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {
    if (bytes_.empty()) return;
    int width = 0, height = 0;
    if (const int code = ReadHeader(bytes_.data(), bytes_.size(), &width, &height)) ThrowJpegError(code);
    width_ = width;
    height_ = height;
}

JpegPicture::~JpegPicture() = default;
JpegPicture::JpegPicture(JpegPicture&&) noexcept = default;
JpegPicture& JpegPicture::operator=(JpegPicture&&) noexcept = default;

void JpegPicture::Decode() {
    if (image_ || Empty()) return;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * height_ * 3);
    if (const int code = DecodeRgb(bytes_.data(), bytes_.size(), width_, height_, pixels.data())) {
        failed_ = true;
        ThrowJpegError(code);
    }
    pixels_ = std::move(pixels);
    image_ = std::make_unique<Fl_RGB_Image>(pixels_.data(), width_, height_, 3);
}

void JpegPicture::Draw(int x, int y) {
    if (Empty() || failed_) return;
    try {
        Decode();
    } catch (const Error&) {
        return;
    }
    image_->draw(x, y);
}

}  // namespace autorun
