/*
 * Asks for a window's density from the newest source to the oldest: user32's per-window function,
 * the monitor through shcore, then the screen's device context. A 0 from one source passes the
 * question on to the next. Frames follow the same pattern: user32's per-density function where it
 * exists, otherwise the system's frame scaled by the ratio of the two densities.
 */
#include "ui/win32/window_dpi.h"

#include "view/display_scale.h"

namespace autorun {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

template <typename Function>
Function User32Function(const char* name) {
    // Null when this Windows' user32 lacks the name, so callers test the pointer before each use.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

UINT SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    // Never 0, so the result can serve as a divisor in OuterRectForDpi.
    return dpi > 0 ? static_cast<UINT>(dpi) : static_cast<UINT>(kStandardDpi);
}

// Windows 8.1: the monitor's density through shcore, loaded only there.
UINT MonitorDpi(HWND window) {
    const HMODULE shcore = LoadLibraryA("shcore.dll");
    if (shcore == nullptr) return 0;
    UINT dpi = 0;
    const auto getDpiForMonitor =
        reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    UINT dpiX = 0, dpiY = 0;
    if (getDpiForMonitor != nullptr &&
        SUCCEEDED(getDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), kEffectiveDpi, &dpiX, &dpiY))) {
        dpi = dpiX;
    }
    // The function pointer is invalid once the library is released, which is why it is looked up
    // afresh on each call and not kept in a static.
    FreeLibrary(shcore);
    return dpi;
}

}  // namespace

UINT WindowDpi(HWND window) {
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        if (const UINT dpi = getDpiForWindow(window)) return dpi;
    }
    if (const UINT dpi = MonitorDpi(window)) return dpi;
    return SystemDpi();
}

RECT OuterRectForDpi(RECT client, DWORD style, DWORD exStyle, UINT dpi) {
    static const auto adjustForDpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT outer = client;
    if (adjustForDpi != nullptr && adjustForDpi(&outer, style, FALSE, exStyle, dpi)) return outer;
    // The call above may have changed the rectangle before failing, so the fallback starts again
    // from the client area.
    outer = client;
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const UINT system = SystemDpi();
    if (system == dpi) return outer;
    const auto frame = [&](LONG side) {
        return static_cast<LONG>(MulDiv(side, static_cast<int>(dpi), static_cast<int>(system)));
    };
    // Scales the frame's thickness on each side and leaves the client area as given: a border of 8
    // pixels at a system density of 96 becomes 12 at 144.
    return RECT{client.left - frame(client.left - outer.left), client.top - frame(client.top - outer.top),
                client.right + frame(outer.right - client.right), client.bottom + frame(outer.bottom - client.bottom)};
}

}  // namespace autorun
