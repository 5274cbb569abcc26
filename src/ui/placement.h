#pragma once
// Where the launcher puts its windows: a window that leaves at least 50 pixels of the screen
// free stands 50 pixels left of and above the centred position; a larger one is centred.
// The rule works on the full primary screen and on the window's outer size (frame included).
class Fl_Window;

namespace autorun {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// One coordinate of the window's outer top-left corner. '/' truncates toward zero, as the
// rule wants (D = -5 gives -2).
int PlacementEdge(int screenSize, int outerSize);

// The full size of the primary screen (not its work area).
ScreenSize PrimaryScreenSize();

// The frame a window manager draws around a shown window, as it reports it in
// _NET_FRAME_EXTENTS; all zero without a window manager (client area = outer size).
FrameExtents WindowFrameExtents(Fl_Window& window);

// Moves a shown window so that its outer top-left corner lies at (x, y).
void MoveWindowOuter(Fl_Window& window, int x, int y);

// Places a shown window by the rule, using its own outer size.
void PlaceWindowOnScreen(Fl_Window& window);

}  // namespace autorun
