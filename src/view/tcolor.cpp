#include "view/tcolor.h"

#include <iterator>

namespace autorun {

namespace {

// The system colours of the default Windows 7/10 scheme (what GetSysColor answers there),
// indexed by COLOR_* number. The button face is the light grey (240, 240, 240) of these
// systems, not the (212, 208, 200) of the classic scheme. Index 25 is unassigned.
constexpr std::uint32_t kUnassigned = 0;
constexpr std::uint32_t kSystemColors[] = {
    RgbColor(200, 200, 200),  //  0 scroll bar
    RgbColor(0, 0, 0),        //  1 desktop
    RgbColor(153, 180, 209),  //  2 active caption
    RgbColor(191, 205, 219),  //  3 inactive caption
    RgbColor(240, 240, 240),  //  4 menu
    RgbColor(255, 255, 255),  //  5 window
    RgbColor(100, 100, 100),  //  6 window frame
    RgbColor(0, 0, 0),        //  7 menu text
    RgbColor(0, 0, 0),        //  8 window text
    RgbColor(0, 0, 0),        //  9 caption text
    RgbColor(180, 180, 180),  // 10 active border
    RgbColor(244, 247, 252),  // 11 inactive border
    RgbColor(171, 171, 171),  // 12 application workspace
    RgbColor(51, 153, 255),   // 13 highlight
    RgbColor(255, 255, 255),  // 14 highlight text
    RgbColor(240, 240, 240),  // 15 button face
    RgbColor(160, 160, 160),  // 16 button shadow
    RgbColor(109, 109, 109),  // 17 grey text
    RgbColor(0, 0, 0),        // 18 button text
    RgbColor(0, 0, 0),        // 19 inactive caption text
    RgbColor(255, 255, 255),  // 20 button highlight
    RgbColor(105, 105, 105),  // 21 3D dark shadow
    RgbColor(227, 227, 227),  // 22 3D light
    RgbColor(0, 0, 0),        // 23 tooltip text
    RgbColor(255, 255, 225),  // 24 tooltip background
    kUnassigned,              // 25
    RgbColor(0, 102, 204),    // 26 hot-tracked item
    RgbColor(185, 209, 234),  // 27 active caption gradient
    RgbColor(215, 228, 242),  // 28 inactive caption gradient
    RgbColor(51, 153, 255),   // 29 menu highlight
    RgbColor(240, 240, 240),  // 30 menu bar
};

}  // namespace

std::uint32_t ColorToRgb(TColor color) {
    if (color >= 0) return static_cast<std::uint32_t>(color) & 0xFFFFFFu;
    const unsigned index = static_cast<unsigned>(color) & 0xFFu;
    if (index >= std::size(kSystemColors)) return 0;
    return kSystemColors[index];
}

}  // namespace autorun
