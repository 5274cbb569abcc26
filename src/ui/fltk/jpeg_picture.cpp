#include "ui/fltk/jpeg_picture.h"

#include <FL/Fl_Image.H>

#include <string>

#include "platform/error.h"
#include "view/jpeg_decoder.h"

namespace autorun {

namespace {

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
    if (const int code = ReadJpegHeader(bytes_.data(), bytes_.size(), &width, &height)) ThrowJpegError(code);
    width_ = width;
    height_ = height;
}

JpegPicture::~JpegPicture() = default;
JpegPicture::JpegPicture(JpegPicture&&) noexcept = default;
JpegPicture& JpegPicture::operator=(JpegPicture&&) noexcept = default;

void JpegPicture::Decode() {
    if (image_ || Empty()) return;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * height_ * 3);
    if (const int code = DecodeJpegRgb(bytes_.data(), bytes_.size(), width_, height_, pixels.data())) {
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
    } catch (...) {
        failed_ = true;  // no buffer for the pixels: reported once, not at every paint
        throw;
    }
    image_->draw(x, y);
}

}  // namespace autorun
