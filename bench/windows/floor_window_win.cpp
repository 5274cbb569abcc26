// The floor of the Windows start-up benchmark: the least a Win32 program can do to show the
// launcher's first picture: one window of the same outer size, the same JPEG decoded by WIC
// (the launcher's own decoder), painted once. It writes "painted" to the file named by its
// second argument after its first paint, as the launcher traces its "window" event.
//   bench_floor_window.exe PICTURE.jpg MARKER_FILE
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/win32/jpeg_picture.h"

namespace {

autorun::JpegPicture* picture = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        picture->Draw(dc, 0, 0);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A floor without its picture would paint less than the launcher: no figure at all then.
    if (bytes.empty()) {
        std::fprintf(stderr, "bench_floor_window: no picture in %s\n", argv[1]);
        return 3;
    }
    autorun::JpegPicture decoded(bytes);
    picture = &decoded;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "FloorWindow";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowA("FloorWindow", "Floor", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 100, 620,
                                      440, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    GdiFlush();
    std::ofstream(argv[2]) << "painted\n";
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
