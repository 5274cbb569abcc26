// autorun.exe: the first window a user sees on an installation medium, the Windows face.
// Started in the medium's root directory (by AutoPlay through autorun.inf, or by hand); reads
// no command line.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "platform/trace.h"
#include "ui/win32/main_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace autorun;
    // A launcher that already runs keeps the screen to itself; this one ends unseen.
    if (FindWindowA(kMainWindowClass, nullptr) != nullptr) return 0;
    // A drive without a disc is a missing file to the launcher, not a system prompt.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;  // WIC needs COM
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    TInstallWindows::RegisterClasses();
    {
        // Creating the window runs its creation sequence: configuration, model, pictures.
        TInstallWindows window;
        window.ShowPlaced();
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    Trace::Event("exit");
    CoUninitialize();
    return 0;
}
