// The main window on the screen: its fixed size, the configured outer size against the window
// manager's frame, what the window manager may do with it, and its placement.
#include <FL/Fl.H>

#include <algorithm>

#include "platform/trace.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/x11/window_geometry.h"
#include "ui/fltk/x11/x_window.h"
#include "view/placement.h"

namespace autorun {

namespace {

// X windows are at least 1 pixel and at most 32767 pixels wide and high.
constexpr int kMaxSide = 32767;
constexpr int kMapWaitRounds = 500;   // x 10 ms
constexpr int kFrameWaitRounds = 50;  // x 10 ms

int ClientSide(int outer, int frame) { return std::clamp(outer - frame, 1, kMaxSide); }

bool SameSize(const OuterGeometry& a, const OuterGeometry& b) { return a.width == b.width && a.height == b.height; }
bool SamePlace(const OuterGeometry& a, const OuterGeometry& b) { return a.x == b.x && a.y == b.y; }

// Handles events until the X server's view satisfies `done`, for a moment at most.
template <typename Done>
void WaitForServer(Done done) {
    for (int round = 0; round < kFrameWaitRounds && !done(); ++round) Fl::wait(0.01);
}

}  // namespace

// The outer size in screen pixels, already scaled: the four-screen clamp holds for it.
void TInstallWindows::SetOuterHeight(int height) {
    outerHeight_ = SaneWindowSide(height, PrimaryScreenSize().height);
    height = *outerHeight_;
    const FrameExtents frame = WindowFrameExtents(*this);  // none until shown
    SetFixedSize(w(), ClientSide(height, frame.top + frame.bottom));
}

void TInstallWindows::SetOuterWidth(int width) {
    outerWidth_ = SaneWindowSide(width, PrimaryScreenSize().width);
    width = *outerWidth_;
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
void TInstallWindows::RestrictWindowManagerFunctions() { AllowMoveAndCloseOnly(*this); }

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
    const ServerRect client = ClientRectOnServer(*this);
    const FrameExtents frame = WindowFrameExtents(*this);
    return OuterGeometry{client.x - frame.left, client.y - frame.top, client.width + frame.left + frame.right,
                         client.height + frame.top + frame.bottom};
}

OuterGeometry TInstallWindows::ShowPlaced() {
    // Where the rule puts a window without a frame: without a window manager it appears there
    // at once.
    const ScreenSize screen = PrimaryScreenSize();
    position(PlacementEdge(screen.width, w()), PlacementEdge(screen.height, h()));
    show();
    for (int round = 0; round < kMapWaitRounds && !WindowViewable(*this); ++round) Fl::wait(0.01);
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
    SyncWithServer();
    Trace::Event("window", {{"caption", captionUtf8_},
                            {"x", std::int64_t{outer.x}},
                            {"y", std::int64_t{outer.y}},
                            {"width", std::int64_t{outer.width}},
                            {"height", std::int64_t{outer.height}},
                            {"scale", scale_}});
    return outer;
}

}  // namespace autorun
