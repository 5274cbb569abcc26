/*
 * Wraps direct Xlib requests on FLTK's display connection. The two property readers share one
 * path: look up the atom, fetch the value, accept it only with the expected type and format, copy
 * it and free Xlib's buffer. A property that fails these tests comes back as an empty result, not
 * as an error. The functions that take a window's X id without testing shown() need a window that
 * is already shown.
 */
#include "ui/fltk/x11/x_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

namespace autorun {

std::optional<std::vector<long>> ReadWindowProperty(Fl_Window* window, const char* name, const char* type,
                                                    unsigned long count) {
    fl_open_display();
    if (window && !window->shown()) return std::nullopt;
    // True means the atom is only looked up: a name that was never interned cannot be a property
    // of any window, so None ends the search.
    const Atom property = XInternAtom(fl_display, name, True);
    const Atom wantedType = XInternAtom(fl_display, type, False);
    if (property == None) return std::nullopt;
    const Window target = window ? fl_xid(window) : RootWindow(fl_display, fl_screen);
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(fl_display, target, property, 0, static_cast<long>(count), False, wantedType,
                                          &actualType, &format, &items, &remaining, &data);
    std::optional<std::vector<long>> values;
    // On a type mismatch the server still reports Success but returns no items, so status alone
    // proves nothing.
    if (status == Success && actualType == wantedType && format == 32 && items == count && data) {
        // Format 32 properties come back as an array of long, whatever long's size.
        const long* longs = reinterpret_cast<const long*>(data);
        values.emplace(longs, longs + count);
    }
    // Xlib can hand out a buffer even when the value is rejected, so it is freed on both paths.
    if (data) XFree(data);
    return values;
}

std::string ReadRootTextProperty(const char* name) {
    // 1048576 / 4 = 262144 units, which is one megabyte.
    constexpr long kMostLongs = (1L << 20) / 4;  // the length is counted in 32-bit units
    fl_open_display();
    const Atom property = XInternAtom(fl_display, name, True);
    if (property == None) return {};
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), property, 0, kMostLongs, False,
                                          XA_STRING, &actualType, &format, &items, &remaining, &data);
    std::string text;
    if (status == Success && actualType == XA_STRING && format == 8 && data) {
        // With format 8, items counts bytes; the length is passed on, so the text need not end at
        // a zero byte.
        text.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data) XFree(data);
    return text;
}

bool WindowManagerRunning() { return ReadWindowProperty(nullptr, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 1).has_value(); }

bool WindowViewable(Fl_Window& window) {
    XWindowAttributes attributes;
    return window.shown() && XGetWindowAttributes(fl_display, fl_xid(&window), &attributes) &&
           attributes.map_state == IsViewable;
}

void AllowMoveAndCloseOnly(Fl_Window& window) {
    enum : long { kFunctions = 1L << 0, kDecorations = 1L << 1 };
    enum : long { kFuncMove = 1L << 2, kFuncClose = 1L << 5 };
    enum : long { kDecorBorder = 1L << 1, kDecorTitle = 1L << 3, kDecorMenu = 1L << 4 };
    // The first item says which of the next two count (1 | 2 = 3); then come the functions (4 | 32
    // = 36) and the decorations (2 | 8 | 16 = 26). The items are long because Xlib takes format 32
    // data that way.
    const long hints[5] = {kFunctions | kDecorations, kFuncMove | kFuncClose, kDecorBorder | kDecorTitle | kDecorMenu,
                           0, 0};
    const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, fl_xid(&window), property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

ServerRect ClientRectOnServer(Fl_Window& window) {
    XSync(fl_display, False);
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(fl_display, fl_xid(&window), &root, &x, &y, &width, &height, &border, &depth);
    // XGetGeometry gives x and y relative to the parent, which may be the window manager's frame.
    // Translating the client's (0, 0) to the root overwrites them with screen coordinates.
    XTranslateCoordinates(fl_display, fl_xid(&window), root, 0, 0, &x, &y, &child);
    return ServerRect{x, y, static_cast<int>(width), static_cast<int>(height)};
}

void SyncWithServer() { XSync(fl_display, False); }
void FlushToServer() { XFlush(fl_display); }

}  // namespace autorun
