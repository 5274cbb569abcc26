#pragma once
// Window geometry on the X server: the screen, the window manager's frame, moving a window by
// its outer corner and placing it by the launcher's rule (view/placement.h).
#include "view/placement.h"

class Fl_Window;

namespace autorun {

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
