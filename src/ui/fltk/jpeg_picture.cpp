#include "ui/fltk/jpeg_picture.h"

#include <FL/Fl_Image.H>

#include <algorithm>
#include <string>

#include "platform/error.h"
#include "view/jpeg_decoder.h"
#include "view/picture_scaling.h"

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

void JpegPicture::SetScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    scaledImage_.reset();
    std::vector<unsigned char>().swap(scaledPixels_);
}

Fl_RGB_Image& JpegPicture::ScaledImage(int width, int height) {
    const int shownWidth = std::clamp(width, 1, ScaledPictureSide(width_, scale_));
    const int shownHeight = std::clamp(height, 1, ScaledPictureSide(height_, scale_));
    if (!scaledImage_ || scaledImage_->w() != shownWidth || scaledImage_->h() != shownHeight) {
        scaledImage_.reset();
        scaledPixels_ = ScaleRgb(pixels_.data(), width_, height_, scale_, shownWidth, shownHeight);
        scaledImage_ = std::make_unique<Fl_RGB_Image>(scaledPixels_.data(), shownWidth, shownHeight, 3);
    }
    return *scaledImage_;
}

void JpegPicture::Draw(int x, int y, int width, int height) {
    if (Empty() || failed_) return;
    try {
        Decode();
    } catch (const Error&) {
        return;
    } catch (...) {
        failed_ = true;  // no buffer for the pixels: reported once, not at every paint
        throw;
    }
    if (scale_ == 1.0) {
        image_->draw(x, y);
    } else if (width > 0 && height > 0) {
        ScaledImage(width, height).draw(x, y);
    }
}

}  // namespace autorun
