/*
 * Shows FLTK windows on an X server, drives them with input and reads their pixels back for the UI
 * tests. A window has to be shown first, since capturing and closing both work on its X window id.
 * Showing a window and sending input both end by draining X events and FLTK's pending drawing, so
 * that a later capture sees the result. A capture copies the server's image into plain RGB values,
 * which are then searched without the server.
 */
#include "pixels.h"

#include <gtest/gtest.h>  // before the X headers: their macros break it

#include <FL/Fl.H>
#include <FL/x.H>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <stdexcept>

// Passed to posix_spawnp so that xdotool inherits this process's environment, including DISPLAY if
// set.
extern char** environ;

namespace autorun::test {

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

std::ostream& operator<<(std::ostream& out, const Area& a) {
    return out << "[" << a.left << ", " << a.top << ") - (" << a.right << ", " << a.bottom << ")";
}

Rgb RgbOf(TColor color) {
    // Red sits in the low byte and blue in bits 16 to 23: 0xFF8000 gives r 0, g 128, b 255.
    const std::uint32_t rgb = ColorToRgb(color);
    return Rgb{static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF)};
}

namespace {

int ChannelOf(unsigned long pixel, unsigned long mask) {
    // Without a set bit in the mask, the search for the lowest one below would not end.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    // Stretches the channel to 0..255 whatever its width: with mask 0xF800 the shift is 11 and max
    // is 31, so a field of 16 becomes 16 * 255 / 31 = 131.
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

Pixels Pixels::Capture(const Fl_Window& window) {
    Fl::flush();
    return CaptureAsShown(window);
}

Pixels Pixels::CaptureAsShown(const Fl_Window& window) {
    // Drawing requests may still sit in Xlib's buffer; the round trip has the server process them
    // before the image is read.
    XSync(fl_display, False);
    const Window xid = fl_xid(&window);
    if (!xid) throw std::logic_error("window is not shown");
    XImage* image = XGetImage(fl_display, xid, 0, 0, static_cast<unsigned>(window.w()),
                              static_cast<unsigned>(window.h()), AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("XGetImage failed");
    Pixels result;
    result.width_ = window.w();
    result.height_ = window.h();
    result.pixels_.reserve(static_cast<size_t>(result.width_ * result.height_));
    // Row by row from the top, the order in which At() computes its index.
    for (int y = 0; y < result.height_; ++y) {
        for (int x = 0; x < result.width_; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            result.pixels_.push_back(
                Rgb{ChannelOf(p, image->red_mask), ChannelOf(p, image->green_mask), ChannelOf(p, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return result;
}

Area Pixels::Bounds(Area area, const std::function<bool(Rgb)>& match) const {
    // Starts inside out, so the first match sets all four edges: a lone match at (5, 7) yields [5,
    // 7) - (6, 8). With no match it stays empty and the default Area is returned.
    Area found{area.right, area.bottom, area.left, area.top};
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, height_); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, width_); ++x) {
            if (!match(At(x, y))) continue;
            found.left = std::min(found.left, x);
            found.top = std::min(found.top, y);
            found.right = std::max(found.right, x + 1);
            found.bottom = std::max(found.bottom, y + 1);
        }
    }
    return found.Empty() ? Area{} : found;
}

int Pixels::Count(Area area, const std::function<bool(Rgb)>& match) const {
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, height_); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, width_); ++x) {
            if (match(At(x, y))) ++count;
        }
    }
    return count;
}

namespace {

bool IsMapped(const Fl_Window& window) {
    const Window xid = fl_xid(&window);
    if (!xid) return false;
    XWindowAttributes attributes;
    // IsViewable also requires the window's ancestors to be mapped.
    return XGetWindowAttributes(fl_display, xid, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

void ProcessPendingEvents() {
    // Bounded so that a fault shows as a failed expectation, not a hung test.
    for (int round = 0; round < 1000; ++round) {
        // Brings events the server has already generated into Xlib's queue. Handling them can
        // cause new drawing and new events, hence the repeated rounds.
        XSync(fl_display, False);
        Fl::check();
        if (!XPending(fl_display) && !Fl::damage()) return;
    }
}

unsigned long WindowId(const Fl_Window& window) { return fl_xid(&window); }

void ShowAndDraw(Fl_Window& window) {
    window.show();
    // Waits about five seconds at most, then carries on even if the window is still not viewable.
    for (int round = 0; round < 500 && !IsMapped(window); ++round) Fl::wait(0.01);
    ProcessPendingEvents();
}

void Xdotool(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>("xdotool")};
    // The pointers borrow from args, which outlives the spawn call.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself. A failed ASSERT leaves only this function, so
    // the calling test runs on.
    ASSERT_EQ(posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
    ProcessPendingEvents();
}

// What a window manager sends when the user closes a window (close button, menu, keystroke).
void SendWindowManagerClose(Fl_Window& window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = fl_xid(&window);
    event.xclient.message_type = XInternAtom(fl_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(fl_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. It is only
    // sent here; the close callback runs once FLTK next handles events.
    XSendEvent(fl_display, fl_xid(&window), False, NoEventMask, &event);
    XFlush(fl_display);
}

}  // namespace autorun::test
