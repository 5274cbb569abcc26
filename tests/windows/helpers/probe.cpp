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
//   probe version FILE        prints what Windows reads of the program's version resource: its
//                             texts as NAME=VALUE (UTF-8) and the fixed product version
//   probe icon FILE           prints the width, height and middle pixel (RRGGBB) of the large
//                             icon the shell shows for the program (its first icon)
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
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

void PrintUtf8(const wchar_t* text) {
    char bytes[2048] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    std::fwrite(bytes, 1, std::strlen(bytes), stdout);
}

int PrintVersion(const char* path) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    std::vector<char> info(size);
    if (size == 0 || !GetFileVersionInfoA(path, 0, size, info.data())) return 1;
    WORD* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
        length < 4) {
        return 1;
    }
    for (const wchar_t* name : {L"ProductName", L"CompanyName", L"LegalCopyright", L"ProductVersion", L"Comments",
                                L"FileDescription", L"FileVersion"}) {
        wchar_t query[128];
        swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1], name);
        wchar_t* value = nullptr;
        if (!VerQueryValueW(info.data(), query, reinterpret_cast<void**>(&value), &length)) continue;
        PrintUtf8(name);
        std::printf("=");
        PrintUtf8(value);
        std::printf("\n");
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) return 1;
    std::printf("product version %u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwProductVersionMS)},
                unsigned{LOWORD(fixed->dwProductVersionMS)}, unsigned{HIWORD(fixed->dwProductVersionLS)},
                unsigned{LOWORD(fixed->dwProductVersionLS)});
    return 0;
}

int PrintIcon(const char* path) {
    HICON icon = nullptr;
    if (ExtractIconExA(path, 0, &icon, nullptr, 1) == 0) return 1;
    ICONINFO parts{};
    if (icon == nullptr || !GetIconInfo(icon, &parts) || parts.hbmColor == nullptr) return 1;
    BITMAP bitmap{};
    GetObjectA(parts.hbmColor, sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, parts.hbmColor, 0, bitmap.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    const DWORD middle = pixels[static_cast<std::size_t>(bitmap.bmHeight / 2) * bitmap.bmWidth + bitmap.bmWidth / 2];
    std::printf("%ld %ld %06lX\n", bitmap.bmWidth, bitmap.bmHeight, middle & 0xFFFFFF);
    return 0;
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
    if (argc >= 3 && std::strcmp(argv[1], "version") == 0) return PrintVersion(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "icon") == 0) return PrintIcon(argv[2]);
    std::fprintf(
        stderr,
        "usage: probe locale | autoplay CLASS | client CLASS | size CLASS | close CLASS | count CLASS | wait FILE | "
        "foreground | version FILE | icon FILE\n");
    return 2;
}
