#pragma once
// Where the launcher puts its windows: a window that leaves at least 50 pixels of the screen
// free stands 50 pixels left of and above the centred position; a larger one is centred.
// The rule works on the full primary screen and on the window's outer size (frame included).
namespace autorun {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The frame a window manager draws around a window, in pixels on each side.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool Empty() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
};

// A window side the configuration asks for, made sane: at least 1 pixel, and at most four
// screens (so never beyond the 32767 pixels that X and Win32 take). A window of the largest
// side costs the X server seconds of work after the launcher has gone, and no one sees it.
inline constexpr int kMostWindowScreens = 4;
inline constexpr int kLargestWindowSide = 32767;

constexpr int LargestWindowSide(int screenSide) {
    const long long most = static_cast<long long>(screenSide > 0 ? screenSide : 1) * kMostWindowScreens;
    return most < kLargestWindowSide ? static_cast<int>(most) : kLargestWindowSide;
}

constexpr int SaneWindowSide(long long configured, int screenSide) {
    const int most = LargestWindowSide(screenSide);
    return configured < 1 ? 1 : configured > most ? most : static_cast<int>(configured);
}

// One coordinate of the window's outer top-left corner. '/' truncates toward zero, as the
// rule wants (D = -5 gives -2).
constexpr int PlacementEdge(int screenSize, int outerSize) {
    const int spare = screenSize - outerSize;
    return spare < 50 ? spare / 2 : spare / 2 - 50;
}

}  // namespace autorun
