// probe.exe: what the Windows end-to-end tests ask of the system from outside the launcher.
//   probe locale              prints the thread locale's language id and the ANSI code page (hex, decimal)
//   probe autoplay CLASS      sends "QueryCancelAutoPlay" to each visible top-level window of
//                             the class and prints each answer
//   probe client CLASS        prints the screen position of the client area of the first
//                             visible top-level window of the class
//   probe size CLASS          prints the width and height of that window's client area
//   probe close CLASS         asks the first visible top-level window of the class to close
//   probe count CLASS         prints how many top-level windows of the class are visible
//   probe wait FILE           ends once FILE exists (a program the launcher waits for)
//   probe foreground          prints the class of the active window ("none" when none is)
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::vector<HWND> VisibleWindows(const char* windowClass) {
    std::vector<HWND> found;
    for (HWND window = FindWindowExA(nullptr, nullptr, windowClass, nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, windowClass, nullptr)) {
        if (IsWindowVisible(window)) found.push_back(window);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    // Screen pixels as they are, on a dense screen too.
    SetProcessDPIAware();
    if (argc >= 2 && std::strcmp(argv[1], "locale") == 0) {
        std::printf("%x %u\n", LANGIDFROMLCID(GetThreadLocale()), GetACP());
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "autoplay") == 0) {
        const UINT message = RegisterWindowMessageA("QueryCancelAutoPlay");
        for (HWND window : VisibleWindows(argv[2])) {
            DWORD_PTR answer = 0;
            SendMessageTimeoutA(window, message, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
            std::printf("%lu\n", static_cast<unsigned long>(answer));
        }
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "client") == 0) {
        const std::vector<HWND> windows = VisibleWindows(argv[2]);
        if (windows.empty()) return 1;
        POINT origin{0, 0};
        ClientToScreen(windows.front(), &origin);
        std::printf("%ld %ld\n", origin.x, origin.y);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "size") == 0) {
        const std::vector<HWND> windows = VisibleWindows(argv[2]);
        if (windows.empty()) return 1;
        RECT client{};
        GetClientRect(windows.front(), &client);
        std::printf("%ld %ld\n", client.right, client.bottom);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "close") == 0) {
        const std::vector<HWND> windows = VisibleWindows(argv[2]);
        if (windows.empty()) return 1;
        PostMessageA(windows.front(), WM_CLOSE, 0, 0);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "count") == 0) {
        std::printf("%zu\n", VisibleWindows(argv[2]).size());
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "foreground") == 0) {
        char name[256] = "none";
        const HWND active = GetForegroundWindow();
        if (active != nullptr && GetClassNameA(active, name, sizeof name) == 0) std::strcpy(name, "unknown");
        std::printf("%s\n", name);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "wait") == 0) {
        while (GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES) Sleep(50);
        return 0;
    }
    std::fprintf(stderr, "usage: probe locale | autoplay CLASS | client CLASS | size CLASS | close CLASS | count CLASS | wait FILE | foreground\n");
    return 2;
}
