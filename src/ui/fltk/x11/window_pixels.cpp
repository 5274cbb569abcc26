/*
 * Reads a shown window's client area back from the X server as packed 8-bit RGB. CaptureWindow
 * first lets DrawPending empty the event queue and the damage list, then fetches one XImage.
 * ChannelOf turns the bits under each colour mask into a byte.
 */
#include "ui/fltk/x11/window_pixels.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/error.h"

namespace autorun {

namespace {

unsigned char ChannelOf(unsigned long pixel, unsigned long mask) {
    // A zero mask has no lowest set bit for the loop below to stop at.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    // Dividing by the mask's own maximum brings a channel of any width to 0..255: with mask
    // 0xF800, shift is 11 and max 31, so a field of 16 gives 16 * 255 / 31 = 131.
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / max);
}

// Handles every event the X server has queued (the window's Expose among them) and draws
// what they damaged; bounded, so that a server that never settles cannot hang the caller.
void DrawPending() {
    for (int round = 0; round < 1000; ++round) {
        XSync(fl_display, False);
        Fl::check();
        // Drawing can queue new events, so both must be empty in the same round.
        if (!XPending(fl_display) && !Fl::damage()) return;
    }
}

}  // namespace

RgbPicture CaptureWindow(const Fl_Window& window) {
    DrawPending();
    XSync(fl_display, False);
    const Window xid = fl_xid(&window);
    if (!xid) throw Error("the window is not shown");
    XImage* image = XGetImage(fl_display, xid, 0, 0, static_cast<unsigned>(window.w()),
                              static_cast<unsigned>(window.h()), AllPlanes, ZPixmap);
    if (!image) throw Error("the X server gave no image of the window");
    RgbPicture picture;
    picture.width = window.w();
    picture.height = window.h();
    picture.rgb.reserve(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            picture.rgb.push_back(ChannelOf(p, image->red_mask));
            picture.rgb.push_back(ChannelOf(p, image->green_mask));
            picture.rgb.push_back(ChannelOf(p, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

}  // namespace autorun
