#pragma once
// UI test support: showing a window on the test X server and reading back the pixels it
// shows there, in window coordinates.
#include <FL/Fl_Window.H>

#include <functional>
#include <ostream>
#include <vector>

#include "view/tcolor.h"

namespace autorun::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

// The RGB a TColor paints (system colours resolved).
Rgb RgbOf(TColor color);

// A rectangle, right and bottom exclusive.
struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Area& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
std::ostream& operator<<(std::ostream& out, const Area& a);

class Pixels {
public:
    // What the X server shows in the window once FLTK's pending drawing is done.
    static Pixels Capture(const Fl_Window& window);
    // What the X server shows in the window right now: drawing FLTK has only scheduled
    // (redraw) is not there yet.
    static Pixels CaptureAsShown(const Fl_Window& window);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const { return pixels_.at(static_cast<size_t>(y * width_ + x)); }

    // The smallest area holding every pixel of `area` that satisfies `match` (empty if none).
    Area Bounds(Area area, const std::function<bool(Rgb)>& match) const;
    // How many pixels of `area` satisfy `match`.
    int Count(Area area, const std::function<bool(Rgb)>& match) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

// The X window id of a shown window (0 when not shown).
unsigned long WindowId(const Fl_Window& window);

// Shows the window and returns once it is mapped and drawn.
void ShowAndDraw(Fl_Window& window);

// Runs FLTK until every event the X server has queued for us is handled and drawn.
void ProcessPendingEvents();

// Input through XTEST (xdotool), as a user makes it; FLTK's events are handled before it returns.
void Xdotool(const std::vector<std::string>& args);

// What a window manager sends when the user closes a window (close button, menu, keystroke).
void SendWindowManagerClose(Fl_Window& window);

}  // namespace autorun::test
