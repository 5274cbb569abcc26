// The main window on the screen: its fixed size, the configured outer size against the window
// manager's frame, what the window manager may do with it, and its placement.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>

#include "platform/trace.h"
#include "ui/fltk/main_window.h"

namespace autorun {

namespace {

// X windows are at least 1 pixel and at most 32767 pixels wide and high.
constexpr int kMaxSide = 32767;
constexpr int kMapWaitRounds = 500;    // x 10 ms
constexpr int kFrameWaitRounds = 50;   // x 10 ms

int ClientSide(int outer, int frame) { return std::clamp(outer - frame, 1, kMaxSide); }

bool Viewable(Fl_Window& window) {
    XWindowAttributes attributes;
    return window.shown() && XGetWindowAttributes(fl_display, fl_xid(&window), &attributes) &&
           attributes.map_state == IsViewable;
}

bool WindowManagerRunning() {
    const Atom check = XInternAtom(fl_display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &remaining, &data);
    if (data) XFree(data);
    return status == Success && type == XA_WINDOW && count == 1;
}

bool SameSize(const OuterGeometry& a, const OuterGeometry& b) { return a.width == b.width && a.height == b.height; }
bool SamePlace(const OuterGeometry& a, const OuterGeometry& b) { return a.x == b.x && a.y == b.y; }

// Handles events until the X server's view satisfies `done`, for a moment at most.
template <typename Done>
void WaitForServer(Done done) {
    for (int round = 0; round < kFrameWaitRounds && !done(); ++round) Fl::wait(0.01);
}

}  // namespace

void TInstallWindows::SetOuterHeight(int height) {
    outerHeight_ = height;
    const FrameExtents frame = WindowFrameExtents(*this);  // none until shown
    SetFixedSize(w(), ClientSide(height, frame.top + frame.bottom));
}

void TInstallWindows::SetOuterWidth(int width) {
    outerWidth_ = width;
    const FrameExtents frame = WindowFrameExtents(*this);
    SetFixedSize(ClientSide(width, frame.left + frame.right), h());
}

void TInstallWindows::FitClientToOuterSize(const FrameExtents& frame) {
    const int width = outerWidth_ ? ClientSide(*outerWidth_, frame.left + frame.right) : w();
    const int height = outerHeight_ ? ClientSide(*outerHeight_, frame.top + frame.bottom) : h();
    SetFixedSize(width, height);
}

// The user cannot resize the window: its smallest and largest sizes are its size.
void TInstallWindows::SetFixedSize(int width, int height) {
    size_range(width, height, width, height);
    size(width, height);
    if (shown()) RestrictWindowManagerFunctions();
}

// Move and close only: no resizing, no minimise and no maximise button.
void TInstallWindows::RestrictWindowManagerFunctions() {
    enum : long { kFunctions = 1L << 0, kDecorations = 1L << 1 };
    enum : long { kFuncMove = 1L << 2, kFuncClose = 1L << 5 };
    enum : long { kDecorBorder = 1L << 1, kDecorTitle = 1L << 3, kDecorMenu = 1L << 4 };
    const long hints[5] = {kFunctions | kDecorations, kFuncMove | kFuncClose, kDecorBorder | kDecorTitle | kDecorMenu,
                           0, 0};
    const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, fl_xid(this), property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

// A window manager sets the frame extents when it frames the window, which may be a moment
// after the window is mapped.
FrameExtents TInstallWindows::WaitForFrameExtents() {
    FrameExtents frame = WindowFrameExtents(*this);
    if (!frame.Empty() || !WindowManagerRunning()) return frame;
    for (int round = 0; round < kFrameWaitRounds && frame.Empty(); ++round) {
        Fl::wait(0.01);
        frame = WindowFrameExtents(*this);
    }
    return frame;
}

OuterGeometry TInstallWindows::ScreenGeometry() {
    OuterGeometry outer;
    if (!shown()) return outer;
    XSync(fl_display, False);
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(fl_display, fl_xid(this), &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(fl_display, fl_xid(this), root, 0, 0, &x, &y, &child);
    const FrameExtents frame = WindowFrameExtents(*this);
    return OuterGeometry{x - frame.left, y - frame.top, static_cast<int>(width) + frame.left + frame.right,
                         static_cast<int>(height) + frame.top + frame.bottom};
}

OuterGeometry TInstallWindows::ShowPlaced() {
    // Where the rule puts a window without a frame: without a window manager it appears there
    // at once.
    const ScreenSize screen = PrimaryScreenSize();
    position(PlacementEdge(screen.width, w()), PlacementEdge(screen.height, h()));
    show();
    for (int round = 0; round < kMapWaitRounds && !Viewable(*this); ++round) Fl::wait(0.01);
    RestrictWindowManagerFunctions();
    const FrameExtents frame = WaitForFrameExtents();
    FitClientToOuterSize(frame);
    OuterGeometry wanted{0, 0, w() + frame.left + frame.right, h() + frame.top + frame.bottom};
    wanted.x = PlacementEdge(screen.width, wanted.width);
    wanted.y = PlacementEdge(screen.height, wanted.height);
    // A window manager carries out size and position requests when it gets to them.
    WaitForServer([&] { return SameSize(ScreenGeometry(), wanted); });
    // FLTK may have pulled the window onto the screen when it made it, and the rule may want it
    // partly off: place it where the rule says, and once more if the X server has it elsewhere.
    for (int attempt = 0; attempt < 2 && !SamePlace(ScreenGeometry(), wanted); ++attempt) {
        MoveWindowOuter(*this, wanted.x, wanted.y);
        WaitForServer([&] { return SamePlace(ScreenGeometry(), wanted); });
    }
    const OuterGeometry outer = ScreenGeometry();
    // The "window" event tells that the window is on the screen and painted.
    Fl::flush();
    XSync(fl_display, False);
    Trace::Event("window", {{"caption", captionUtf8_},
                            {"x", std::int64_t{outer.x}},
                            {"y", std::int64_t{outer.y}},
                            {"width", std::int64_t{outer.width}},
                            {"height", std::int64_t{outer.height}}});
    return outer;
}

}  // namespace autorun
