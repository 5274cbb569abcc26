#pragma once
// How a self-drawn button (TInstallButton) sizes itself to its caption, in screen pixels: the
// face measures the caption's one line with its toolkit, this decides the button's bounds and
// where the text goes, the face draws it there.
#include <cstdint>
#include <optional>

namespace autorun {

// Which corner stays in place when the button sizes itself to its text.
enum TAlign : std::uint8_t {
    alLeft = 0,   // the top-left corner
    alRight = 1,  // the bottom-right corner
};

// A new button's size in pixels, before it is placed.
inline constexpr int kButtonDefaultWidth = 39;
inline constexpr int kButtonDefaultHeight = 27;

// Design pixels of body above and below the text, and beside it when the width is fitted.
inline constexpr int kButtonTextMargin = 4;
inline constexpr int kButtonSideSpace = 13;

struct TextExtent {
    int width = 0;
    int height = 0;
};

// A rectangle in screen pixels by its edges.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const EdgeRect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

// The width a button takes for its text (FitWidthToText): the text and the side space on
// both sides, never wider than a window can be.
int FittedButtonWidth(int textWidth, double scale);

struct ButtonLayoutIn {
    EdgeRect bounds;                     // where the button stands now, in its parent
    std::optional<TextExtent> caption;   // the measured caption; none for an empty one
    int fittedWidth = 0;                 // the width FitWidthToText chose
    int textMargin = kButtonTextMargin;  // design pixels above and below the text
    TAlign align = alLeft;
    bool pressed = false;
    double scale = 1.0;
};

struct ButtonLayoutOut {
    EdgeRect bounds;  // in the parent
    EdgeRect text;    // in the button's own pixels, (0, 0) its top-left corner
};

// A captioned button takes the fitted width and the text's height plus the margins, keeping
// the corner its alignment names; the text is centred (a text wider than the button starts
// left of it) and moves one pixel right and down while the button is pressed. A button
// without a caption keeps its bounds and its text place is the whole button.
ButtonLayoutOut LayOutButton(const ButtonLayoutIn& in);

}  // namespace autorun
