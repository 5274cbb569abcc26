#include "ui/win32/client_picture.h"

#include "platform/error.h"

namespace autorun {

namespace {

// A top-down 32-bit bitmap selected into a memory device context, released with this object.
class BitmapCanvas {
public:
    BitmapCanvas(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (dc_ == nullptr || bitmap_ == nullptr) {
            Release();
            throw Error("no bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels can be made");
        }
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~BitmapCanvas() { Release(); }
    BitmapCanvas(const BitmapCanvas&) = delete;
    BitmapCanvas& operator=(const BitmapCanvas&) = delete;

    HDC Dc() const { return dc_; }
    // Blue, green, red and a spare byte a pixel, rows top to bottom.
    const unsigned char* Bits() const { return static_cast<const unsigned char*>(bits_); }

private:
    void Release() {
        if (previous_ != nullptr) SelectObject(dc_, previous_);
        if (bitmap_ != nullptr) DeleteObject(bitmap_);
        if (dc_ != nullptr) DeleteDC(dc_);
    }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

// A child window with the visible style paints over its parent where it lies (whether or not
// the parent is shown, which IsWindowVisible would ask). Each paints into a bitmap of its own:
// a list box clips its rows in device coordinates, which a moved origin would not move.
void PaintChildren(HWND window, HDC dc) {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
        RECT bounds{};
        GetWindowRect(child, &bounds);
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&bounds), 2);
        const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
        if (width <= 0 || height <= 0) continue;
        const BitmapCanvas canvas(width, height);
        SendMessageA(child, WM_PRINT, reinterpret_cast<WPARAM>(canvas.Dc()),
                     PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        BitBlt(dc, bounds.left, bounds.top, width, height, canvas.Dc(), 0, 0, SRCCOPY);
    }
}

}  // namespace

ClientPicture PaintClientPicture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    ClientPicture picture;
    picture.width = client.right;
    picture.height = client.bottom;
    if (picture.width <= 0 || picture.height <= 0) throw Error("the window has no client area to paint");
    const BitmapCanvas canvas(picture.width, picture.height);
    if (!PrintWindow(window, canvas.Dc(), PW_CLIENTONLY)) throw Error("the window cannot be painted into a bitmap");
    PaintChildren(window, canvas.Dc());
    GdiFlush();
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    picture.rgb.resize(pixels * 3);
    const unsigned char* bgrx = canvas.Bits();
    for (std::size_t i = 0; i < pixels; ++i) {
        picture.rgb[i * 3] = bgrx[i * 4 + 2];
        picture.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
        picture.rgb[i * 3 + 2] = bgrx[i * 4];
    }
    return picture;
}

}  // namespace autorun
