#pragma once
// The density of the screen a window is on, and window frames at a density. The functions of
// per-monitor density (Windows 10 1607 and 8.1) are looked up at run time: the program starts
// on Windows 7, where the system's one density holds for every window.
#include <windows.h>

namespace autorun {

// The dots per inch of the monitor the window is on; on a system without per-monitor density,
// the screen's (system) density; 96 when nothing answers.
UINT WindowDpi(HWND window);

// The outer rectangle of a window of `style` and `exStyle` (no menu) whose client area is
// `client`, with the frame and caption drawn for `dpi`. Without the per-density function, the
// system's frame scaled from its density to `dpi`.
RECT OuterRectForDpi(RECT client, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace autorun
