#include "ui/fltk/x11/window_geometry.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

namespace autorun {

ScreenSize PrimaryScreenSize() {
    fl_open_display();
    int x = 0, y = 0, width = 0, height = 0;
    Fl::screen_xywh(x, y, width, height, 0);
    return {width, height};
}

FrameExtents WindowFrameExtents(Fl_Window& window) {
    FrameExtents extents;
    if (!window.shown()) return extents;
    const Atom property = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", True);
    if (property == None) return extents;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(fl_display, fl_xid(&window), property, 0, 4, False,
                                          XA_CARDINAL, &type, &format, &count, &remaining, &data);
    if (status == Success && type == XA_CARDINAL && format == 32 && count == 4 && data) {
        // Format 32 properties come back as an array of long, whatever long's size.
        const long* values = reinterpret_cast<const long*>(data);
        extents = {static_cast<int>(values[0]), static_cast<int>(values[1]),
                   static_cast<int>(values[2]), static_cast<int>(values[3])};
    }
    if (data) XFree(data);
    return extents;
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
    MoveWindowOuter(window, PlacementEdge(screen.width, outerWidth),
                    PlacementEdge(screen.height, outerHeight));
}

}  // namespace autorun
