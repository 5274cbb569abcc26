#pragma once
// A JPEG picture: the header is read when the picture is made (so a file that is not a JPEG
// fails at once, with libjpeg's message code), the pixels are decoded when first needed, and
// only those that its place shows: a picture far larger than the window costs the launcher and
// the X server the window's pixels, not the picture's.
#include <climits>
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

    // Makes the top-left `width` x `height` pixels of the picture as drawn (at its scale; at
    // most the whole picture) unless that part is made already: only the rows and columns they
    // need are decoded. Throws Error("JPEG error #<code>").
    void Decode(int width = INT_MAX, int height = INT_MAX);

    // The part made last: its size in pixels as drawn (0 x 0 before the first).
    int MadeWidth() const;
    int MadeHeight() const;

    // From now on draws the picture at `scale` times its size (1: its natural size), with a
    // smoothing filter; the size read from the header stays Width() x Height().
    void SetScale(double scale);

    // Draws the picture with its top-left corner at (x, y), cut to width x height, decoding the
    // part shown first. A picture that fails to decode draws nothing (call Decode to see the
    // error).
    void Draw(int x, int y, int width, int height);

private:
    std::vector<unsigned char> bytes_;
    int width_ = 0;
    int height_ = 0;
    bool failed_ = false;
    double scale_ = 1.0;
    std::vector<unsigned char> pixels_;    // the part shown, at scale_
    std::unique_ptr<Fl_RGB_Image> image_;  // over pixels_

    std::vector<unsigned char> MakePart(int width, int height) const;
};

}  // namespace autorun
