#pragma once
// An RGB raster with the few drawing operations the artwork needs. Every operation clips to
// the raster; shapes with round edges are smoothed by sampling each edge pixel 4 x 4 times.
#include <cstdint>
#include <functional>
#include <vector>

namespace autorun::artwork {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// Colour between a (t = 0) and b (t = 1).
Rgb Mix(Rgb a, Rgb b, double t);

class Raster {
public:
    Raster(int width, int height, Rgb fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    Rgb At(int x, int y) const;

    // Blends colour over the pixel with the given opacity (0..1).
    void Blend(int x, int y, Rgb colour, double opacity);

    void FillRect(int x, int y, int w, int h, Rgb colour, double opacity = 1.0);
    // Top row colour top, bottom row colour bottom.
    void VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
    // A ring between two radii around (cx, cy); inner 0 gives a disc.
    void FillRing(double cx, double cy, double outer, double inner, Rgb colour, double opacity = 1.0);
    // A convex or concave polygon (even-odd rule).
    void FillPolygon(const std::vector<std::pair<double, double>>& points, Rgb colour, double opacity = 1.0);
    // Light that fades from full opacity at the centre to none at the radius.
    void Glow(double cx, double cy, double radius, Rgb colour, double strength);

private:
    // Covers each pixel of the box by the share of its 16 samples that inside() accepts.
    void FillCoverage(int x0, int y0, int x1, int y1, Rgb colour, double opacity,
                      const std::function<bool(double, double)>& inside);

    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace autorun::artwork
