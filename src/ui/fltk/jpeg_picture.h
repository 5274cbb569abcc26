#pragma once
// A JPEG picture: the header is read when the picture is made (so a file that is not a JPEG
// fails at once, with libjpeg's message code), the pixels are decoded when first needed.
#include <cstddef>
#include <memory>
#include <vector>

class Fl_RGB_Image;

namespace autorun {

class JpegPicture {
public:
    // An empty picture: draws nothing.
    JpegPicture();
    // Copies the bytes and reads the header; throws Error("JPEG error #<code>") when libjpeg
    // rejects it. An empty buffer gives an empty picture and no error.
    JpegPicture(const unsigned char* data, std::size_t size);
    explicit JpegPicture(std::vector<unsigned char> bytes);
    ~JpegPicture();
    JpegPicture(JpegPicture&&) noexcept;
    JpegPicture& operator=(JpegPicture&&) noexcept;

    bool Empty() const { return width_ == 0 || height_ == 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Decodes the pixels now unless already done; throws Error("JPEG error #<code>").
    void Decode();

    // From now on draws the picture at `scale` times its size (1: its natural size), with a
    // smoothing filter; the size read from the header stays Width() x Height().
    void SetScale(double scale);

    // Draws the picture with its top-left corner at (x, y), cut to width x height, decoding it
    // first (and scaling the part shown). A picture that fails to decode draws nothing (call
    // Decode to see the error).
    void Draw(int x, int y, int width, int height);

private:
    std::vector<unsigned char> bytes_;
    int width_ = 0;
    int height_ = 0;
    bool failed_ = false;
    std::vector<unsigned char> pixels_;
    std::unique_ptr<Fl_RGB_Image> image_;
    double scale_ = 1.0;
    std::vector<unsigned char> scaledPixels_;
    std::unique_ptr<Fl_RGB_Image> scaledImage_;  // the part shown, at scale_

    Fl_RGB_Image& ScaledImage(int width, int height);
};

}  // namespace autorun
