#pragma once
// The pixels a shown window has on the X server, as the user sees them.
#include <vector>

class Fl_Window;

namespace autorun {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3, rows top to bottom
};

// The window's client area once the events queued for it are handled and drawn. Throws Error when the window
// is not shown or the X server gives no image.
RgbPicture CaptureWindow(const Fl_Window& window);

}  // namespace autorun
