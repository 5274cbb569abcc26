/*
 * Works out a button's bounds and its text's place from sizes already measured, without touching a
 * toolkit. The width comes in ready through fittedWidth, while the height is derived here from the
 * caption.
 */
#include "view/button_layout.h"

#include <algorithm>

#include "view/display_scale.h"
#include "view/placement.h"

namespace autorun {

int FittedButtonWidth(int textWidth, double scale) {
    // At scale 1.5 the side space of 13 rounds to 20, so a text of 100 pixels gives 140.
    return std::min(textWidth + 2 * ScaledLength(kButtonSideSpace, scale), kLargestWindowSide);
}

ButtonLayoutOut LayOutButton(const ButtonLayoutIn& in) {
    ButtonLayoutOut out;
    out.bounds = in.bounds;
    const int width = in.bounds.right - in.bounds.left;
    const int height = in.bounds.bottom - in.bounds.top;
    out.text = EdgeRect{0, 0, width, height};
    if (!in.caption) return out;
    const TextExtent text = *in.caption;
    const int fittedHeight = 2 * ScaledLength(in.textMargin, in.scale) + text.height;
    const int fittedWidth = in.fittedWidth;
    if (in.align == alRight) {
        // The right and bottom edges stay, so the button grows to the left and upwards.
        out.bounds =
            EdgeRect{in.bounds.right - fittedWidth, in.bounds.bottom - fittedHeight, in.bounds.right, in.bounds.bottom};
    } else {
        out.bounds =
            EdgeRect{in.bounds.left, in.bounds.top, in.bounds.left + fittedWidth, in.bounds.top + fittedHeight};
    }
    // Integer division truncates toward zero: a text wider than the button starts left of it.
    const int shift = in.pressed ? ScaledLength(1, in.scale) : 0;
    // At scale 1, a text of 100 in a width of 126 starts at 13, or at 14 while pressed.
    const int left = (fittedWidth - text.width) / 2 + shift;
    const int top = (fittedHeight - text.height) / 2 + shift;
    out.text = EdgeRect{left, top, left + text.width, top + text.height};
    return out;
}

}  // namespace autorun
