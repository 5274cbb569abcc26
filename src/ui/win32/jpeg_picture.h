#pragma once
// A JPEG picture decoded by the Windows Imaging Component into a 32-bit bitmap, drawn from a
// top-left corner (neither stretched nor centred) at its natural size, or resampled once at
// decoding to a scale of it (a dense screen), smoothed by the Fant filter.
//
// Errors carry the numbers libjpeg gives, which media authors know from the Linux launcher:
// "JPEG error #53" (not a JPEG file) for bytes that do not start with the JPEG start marker
// (FF D8) or that WIC reads as another format; "JPEG error #43" (premature end, damaged data)
// for every other decode failure of bytes that start as a JPEG.
#include <windows.h>

#include <string_view>

namespace autorun {

class JpegPicture {
public:
    JpegPicture() = default;
    // Decodes the bytes; empty bytes give the empty picture. Throws Error as above. COM must
    // be initialised on the thread. The picture, scaled or not, keeps only its top-left
    // `shownWidth` x `shownHeight` pixels (what its place on the page can show), so that a huge
    // picture costs the bitmap no more than the window's pixels.
    explicit JpegPicture(std::string_view bytes, double drawScale = 1.0, int shownWidth = 0x7FFF,
                         int shownHeight = 0x7FFF);
    ~JpegPicture();
    JpegPicture(JpegPicture&& other) noexcept;
    JpegPicture& operator=(JpegPicture&& other) noexcept;
    JpegPicture(const JpegPicture&) = delete;
    JpegPicture& operator=(const JpegPicture&) = delete;

    bool Empty() const { return bitmap_ == nullptr; }
    // The size it is drawn at.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws at (x, y), clipped by the device context's clip region.
    void Draw(HDC dc, int x, int y) const;

private:
    HBITMAP bitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace autorun
