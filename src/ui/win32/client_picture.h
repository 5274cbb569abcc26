#pragma once
// The client area of a window as a picture, painted into a bitmap by the window itself through
// PrintWindow (WM_PRINTCLIENT), its visible child windows over it: the window need not be
// shown, nor lie on the screen.
#include <windows.h>

#include <vector>

namespace autorun {

struct ClientPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows top to bottom, 3 bytes (red, green, blue) a pixel
};

// Throws Error when the bitmap cannot be made.
ClientPicture PaintClientPicture(HWND window);

}  // namespace autorun
