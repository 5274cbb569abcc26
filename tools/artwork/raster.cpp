/*
 * Draws shapes into a buffer of three bytes per pixel, stored row after row without padding. Rings
 * and polygons pass an inside test to FillCoverage, which turns sample hits into an opacity;
 * rectangles, gradients and glows work out their pixels directly. All of them end in Blend, which
 * mixes the new colour with the pixel already there, so later shapes lie over earlier ones and the
 * order of calls matters.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace autorun::artwork {

namespace {

// Clamping comes before the narrowing cast, so a value out of range saturates: 260 gives 255
// instead of wrapping to 4.
std::uint8_t Channel(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
    return {Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t), Channel(a.b + (b.b - a.b) * t)};
}

Raster::Raster(int width, int height, Rgb fill)
    : width_(width), height_(height), bytes_(static_cast<std::size_t>(width) * height * 3) {
    // Blend reads the old pixel through At, so the buffer must already have its full size here.
    FillRect(0, 0, width, height, fill);
}

// Does no bounds check; x and y must lie inside the raster.
Rgb Raster::At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {bytes_[at], bytes_[at + 1], bytes_[at + 2]};
}

void Raster::Blend(int x, int y, Rgb colour, double opacity) {
    // Must come before At, which would otherwise index outside the buffer.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || opacity <= 0) return;
    const Rgb mixed = Mix(At(x, y), colour, std::min(opacity, 1.0));
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 3;
    bytes_[at] = mixed.r;
    bytes_[at + 1] = mixed.g;
    bytes_[at + 2] = mixed.b;
}

void Raster::FillRect(int x, int y, int w, int h, Rgb colour, double opacity) {
    for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row) {
        for (int col = std::max(x, 0); col < std::min(x + w, width_); ++col) Blend(col, row, colour, opacity);
    }
}

void Raster::VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
    for (int row = 0; row < h; ++row) {
        // Dividing by h - 1 lets the last row reach bottom exactly: h = 5 gives 0, 0.25, 0.5,
        // 0.75, 1. A single row takes top and avoids 0 / 0.
        const double t = h > 1 ? static_cast<double>(row) / (h - 1) : 0.0;
        FillRect(x, y + row, w, 1, Mix(top, bottom, t));
    }
}

void Raster::FillCoverage(int x0, int y0, int x1, int y1, Rgb colour, double opacity,
                          const std::function<bool(double, double)>& inside) {
    for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y) {
        for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
            }
            // With 4 of 16 hits and opacity 0.5 the pixel is blended at 0.125; with no hits Blend
            // leaves it alone.
            Blend(x, y, colour, opacity * hits / 16.0);
        }
    }
}

void Raster::FillRing(double cx, double cy, double outer, double inner, Rgb colour, double opacity) {
    const auto inside = [=](double px, double py) {
        const double d = std::hypot(px - cx, py - cy);
        return d <= outer && d >= inner;
    };
    // The casts truncate, so the extra pixel on each side keeps partly covered edges inside the
    // box.
    FillCoverage(static_cast<int>(cx - outer) - 1, static_cast<int>(cy - outer) - 1, static_cast<int>(cx + outer) + 1,
                 static_cast<int>(cy + outer) + 1, colour, opacity, inside);
}

void Raster::FillPolygon(const std::vector<std::pair<double, double>>& points, Rgb colour, double opacity) {
    if (points.size() < 3) return;
    double minX = points[0].first, maxX = minX, minY = points[0].second, maxY = minY;
    for (const auto& [px, py] : points) {
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    const auto inside = [&points](double px, double py) {
        bool in = false;
        // j trails i and starts at the last point, which closes the outline.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // Toggles for each edge crossed to the right of the sample. The first test also rules
            // out horizontal edges, so yj - yi is never zero in the division.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    FillCoverage(static_cast<int>(minX) - 1, static_cast<int>(minY) - 1, static_cast<int>(maxX) + 1,
                 static_cast<int>(maxY) + 1, colour, opacity, inside);
}

void Raster::Glow(double cx, double cy, double radius, Rgb colour, double strength) {
    for (int y = std::max(0, static_cast<int>(cy - radius)); y < std::min(height_, static_cast<int>(cy + radius) + 1);
         ++y) {
        for (int x = std::max(0, static_cast<int>(cx - radius));
             x < std::min(width_, static_cast<int>(cx + radius) + 1); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            // The fall-off is quadratic: halfway out, a quarter of strength remains. Without d < 1
            // the square would grow again beyond the radius.
            if (d < 1) Blend(x, y, colour, strength * (1 - d) * (1 - d));
        }
    }
}

}  // namespace autorun::artwork
