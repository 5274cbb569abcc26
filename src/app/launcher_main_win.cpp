// autorun.exe: the first window a user sees on an installation medium, the Windows face.
// Started in the medium's root directory (by AutoPlay through autorun.inf, or by hand); reads
// no command line.
#include <windows.h>
#include <objbase.h>

#include <exception>

#include "app/launcher_wiring.h"
#include "platform/error.h"
#include "platform/start_directory.h"
#include "platform/text/codepage.h"
#include "platform/trace.h"
#include "ui/win32/main_window.h"
#include "ui/win32/process_wait.h"

namespace {

// Runs the launcher until its window closes. Errors of the start-up sequence and of events are
// shown by the controller; what reaches here is a window that cannot be made at all.
void RunLauncher() {
    using namespace autorun;
    // WIC needs COM on this thread.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) throw Error("COM cannot be initialised");
    TInstallWindows::RegisterClasses();
    {
        // Wiring the launcher runs its start-up sequence: configuration, model, pictures.
        LauncherWiring<TInstallWindows> launcher(LoaderEnvironment::FromProcess(), WaitForChildPainting);
        launcher.Window().ShowPlaced();
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    CoUninitialize();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace autorun;
    // A launcher that already runs keeps the screen to itself; this one ends unseen.
    if (FindWindowA(kMainWindowClass, nullptr) != nullptr) return 0;
    // A drive without a disc is a missing file to the launcher, not a system prompt.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    // Before anything reads the current directory: a folder name the code page cannot spell.
    const SpellableStartDirectory startDirectory(AnsiCodePage());
    try {
        RunLauncher();
    } catch (const std::exception& error) {
        Trace::Event("error", {{"text", AnsiToUtf8(error.what(), AnsiCodePage())}});
        MessageBoxA(nullptr, error.what(), "Installer", MB_OK | MB_ICONSTOP);
        return 1;
    }
    Trace::Event("exit");
    return 0;
}
