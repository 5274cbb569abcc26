#pragma once
// A rectangle in design pixels: the window's own units at 96 dpi, before a face multiplies
// them by its scale factor. Each face scales the corners or the sides as its toolkit places
// controls (rounding each number on its own), so the plan keeps the design numbers only.
namespace autorun {

struct DesignRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr bool operator==(const DesignRect& other) const {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
};

}  // namespace autorun
