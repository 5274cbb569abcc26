/*
 * Keeps the compressed bytes and makes pixels from them on demand, caching one top-left part at a
 * time. Construction reads only the size; Draw goes through Decode, which reuses the cached part
 * or has MakePart decode and, if needed, scale a new one. A change of scale drops the cache, and a
 * failure to make the pixels stops later draws.
 */
#include "ui/fltk/jpeg_picture.h"

#include <FL/Fl_Image.H>

#include <algorithm>
#include <string>

#include "platform/error.h"
#include "view/jpeg_decoder.h"
#include "view/picture_scaling.h"

namespace autorun {

namespace {

[[noreturn]] void ThrowJpegError(int code) { throw Error("JPEG error #" + std::to_string(code)); }

// The top-left columns x rows pixels of the picture at its own size.
std::vector<unsigned char> DecodePart(const std::vector<unsigned char>& bytes, int width, int height, int columns,
                                      int rows) {
    // Three bytes per pixel; the cast comes first so that the product is not computed in int,
    // where a large picture could overflow.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(columns) * rows * 3);
    if (const int code = DecodeJpegRgbPart(bytes.data(), bytes.size(), width, height, columns, rows, pixels.data())) {
        ThrowJpegError(code);
    }
    return pixels;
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

// Defaulted here, where Fl_RGB_Image is a complete type, as unique_ptr needs to delete it.
JpegPicture::~JpegPicture() = default;
JpegPicture::JpegPicture(JpegPicture&&) noexcept = default;
JpegPicture& JpegPicture::operator=(JpegPicture&&) noexcept = default;

int JpegPicture::MadeWidth() const { return image_ ? image_->w() : 0; }
int JpegPicture::MadeHeight() const { return image_ ? image_->h() : 0; }

// At its own size the part is decoded as it is shown; scaled, only the source pixels the
// filter reads for it are decoded.
std::vector<unsigned char> JpegPicture::MakePart(int width, int height) const {
    if (scale_ == 1.0) return DecodePart(bytes_, width_, height_, width, height);
    const int columns = SourceSideRead(width_, scale_, width);
    const int rows = SourceSideRead(height_, scale_, height);
    const std::vector<unsigned char> source = DecodePart(bytes_, width_, height_, columns, rows);
    return ScaleRgb(source.data(), columns, rows, scale_, width, height);
}

void JpegPicture::Decode(int width, int height) {
    if (Empty()) return;
    // The default INT_MAX becomes the whole scaled side; 0 or less becomes 1.
    const int shownWidth = std::clamp(width, 1, ScaledPictureSide(width_, scale_));
    const int shownHeight = std::clamp(height, 1, ScaledPictureSide(height_, scale_));
    if (image_ && image_->w() == shownWidth && image_->h() == shownHeight) return;
    // The image points into pixels_, so it goes first. The swap frees the old buffer, which
    // clear() would keep, before the new one is made.
    image_.reset();
    std::vector<unsigned char>().swap(pixels_);
    try {
        pixels_ = MakePart(shownWidth, shownHeight);
    } catch (const Error&) {
        // Draw gives up from now on; a direct Decode tries again.
        failed_ = true;
        throw;
    }
    image_ = std::make_unique<Fl_RGB_Image>(pixels_.data(), shownWidth, shownHeight, 3);
}

void JpegPicture::SetScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    // The part's size may be the same at the new scale, so Decode's size check alone would keep
    // the old pixels.
    image_.reset();
    std::vector<unsigned char>().swap(pixels_);
}

void JpegPicture::Draw(int x, int y, int width, int height) {
    if (Empty() || failed_ || width <= 0 || height <= 0) return;
    try {
        Decode(width, height);
    } catch (const Error&) {
        return;
    } catch (...) {
        failed_ = true;  // no buffer for the pixels: reported once, not at every paint
        throw;
    }
    image_->draw(x, y);
}

}  // namespace autorun
