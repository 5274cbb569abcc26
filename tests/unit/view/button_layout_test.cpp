// The self-drawn button's sizing rule on measured text sizes, as both faces apply it.
#include <gtest/gtest.h>

#include "view/button_layout.h"

namespace autorun {
namespace {

// `bounds` is in the coordinates of the rectangle passed in, while `text` counts from the button's
// own top-left corner: the first row expects 13, 4 and not 31, 157.
struct LayoutCase {
    const char* what;
    ButtonLayoutIn in;
    EdgeRect bounds;
    EdgeRect text;
};

ButtonLayoutIn In(EdgeRect bounds, std::optional<TextExtent> caption, int fitted, TAlign align, bool pressed,
                  double scale, int margin = kButtonTextMargin) {
    ButtonLayoutIn in;
    in.bounds = bounds;
    in.caption = caption;
    in.fittedWidth = fitted;
    in.textMargin = margin;
    in.align = align;
    in.pressed = pressed;
    in.scale = scale;
    return in;
}

// The new width is the fitted width and the new height is the caption's height plus two margins.
// alLeft holds the left and top edges, alRight the right and bottom: for Install, 460 - 71 = 389
// and 392 - (15 + 2 * 4) = 369. The text is centred in the new width, (71 - 45) / 2 = 13; an odd
// overhang is cut toward zero, so (100 - 201) / 2 gives -50.
TEST(LayOutButton, SizesToTheCaptionKeepingTheAlignedCorner) {
    // The last row also sets a fitted width, a press and a scale of 2, and none of them may show
    // in the result when there is no caption.
    const LayoutCase cases[] = {
        {"menu button, top-left kept",
         In({18, 153, 182, 176}, TextExtent{48, 15}, 74, alLeft, false, 1),
         {18, 153, 92, 176},
         {13, 4, 61, 19}},
        {"Install keeps its bottom-right corner at 460, 392",
         In({385, 368, 460, 392}, TextExtent{45, 15}, 71, alRight, false, 1),
         {389, 369, 460, 392},
         {13, 4, 58, 19}},
        {"pressed: the text one pixel right and down",
         In({18, 153, 182, 176}, TextExtent{48, 15}, 74, alLeft, true, 1),
         {18, 153, 92, 176},
         {14, 5, 62, 20}},
        {"a taller margin",
         In({0, 0, 39, 27}, TextExtent{30, 13}, 56, alLeft, false, 1, 6),
         {0, 0, 56, 25},
         {13, 6, 43, 19}},
        {"dense screen (1.5): margins 6, the press 2 pixels",
         In({578, 552, 690, 588}, TextExtent{68, 22}, 108, alRight, true, 1.5),
         {582, 554, 690, 588},
         {22, 8, 90, 30}},
        {"a caption wider than the fitted width starts left of the button",
         In({18, 153, 182, 176}, TextExtent{201, 15}, 100, alLeft, false, 1),
         {18, 153, 118, 176},
         {-50, 4, 151, 19}},
        {"no caption: bounds kept, the text place is the whole button",
         In({18, 153, 182, 176}, std::nullopt, 74, alRight, true, 2),
         {18, 153, 182, 176},
         {0, 0, 164, 23}},
    };
    for (const LayoutCase& c : cases) {
        const ButtonLayoutOut out = LayOutButton(c.in);
        EXPECT_EQ(out.bounds, c.bounds) << c.what;
        EXPECT_EQ(out.text, c.text) << c.what;
    }
}

// The 13 pixels are scaled and rounded for one side before being doubled: 68 at 1.5 gives 68 + 2 *
// 20 = 108, where rounding both sides together would give 107. The sum stops at 32767, which 32750
// + 26 would pass.
TEST(FittedButtonWidth, LeavesThirteenPixelsEachSideAtTheScaleUpToTheLargestWindow) {
    struct Case {
        int textWidth;
        double scale;
        int width;
    };
    const Case cases[] = {
        {48, 1, 74},       {48, 1.25, 80},                     // 16 a side
        {68, 1.5, 108},                                        // 20 a side (19.5 rounded)
        {96, 2, 148},      {0, 1, 26},     {40000, 1, 32767},  // a caption longer than any screen
        {32750, 1, 32767},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FittedButtonWidth(c.textWidth, c.scale), c.width) << c.textWidth << " at " << c.scale;
    }
}

}  // namespace
}  // namespace autorun
