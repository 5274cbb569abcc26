#include "ui/fltk/x11/window_geometry.h"

#include "ui/fltk/x11/x_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace autorun {

ScreenSize PrimaryScreenSize() {
    fl_open_display();
    int x = 0, y = 0, width = 0, height = 0;
    Fl::screen_xywh(x, y, width, height, 0);
    return {width, height};
}

FrameExtents WindowFrameExtents(Fl_Window& window) {
    const auto values = ReadWindowProperty(&window, "_NET_FRAME_EXTENTS", "CARDINAL", 4);
    if (!values) return FrameExtents{};
    const std::vector<long>& v = *values;
    return FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
}

void MoveWindowOuter(Fl_Window& window, int x, int y) {
    const FrameExtents frame = WindowFrameExtents(window);
    const int clientX = x + frame.left;
    const int clientY = y + frame.top;
    window.position(clientX, clientY);
    if (!window.shown()) return;
    // FLTK keeps a bordered window on screen when it creates it and skips the move when its
    // own idea of the position is unchanged: tell the X server directly.
    XMoveWindow(fl_display, fl_xid(&window), clientX, clientY);
    XFlush(fl_display);
}

void PlaceWindowOnScreen(Fl_Window& window) {
    const ScreenSize screen = PrimaryScreenSize();
    const FrameExtents frame = WindowFrameExtents(window);
    const int outerWidth = window.w() + frame.left + frame.right;
    const int outerHeight = window.h() + frame.top + frame.bottom;
    MoveWindowOuter(window, PlacementEdge(screen.width, outerWidth), PlacementEdge(screen.height, outerHeight));
}

}  // namespace autorun
