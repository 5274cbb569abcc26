#include "ui/win32/common_controls.h"

#include <windows.h>
#include <commctrl.h>

namespace autorun {

namespace {

bool Load() {
    // By name, not by path: the activation context of the manifest redirects the name to the
    // side-by-side version 6 (a path under the system folder would give version 5).
    const HMODULE library = LoadLibraryA("comctl32.dll");
    if (library == nullptr) return false;
    using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto init =
        reinterpret_cast<InitFunction>(reinterpret_cast<void (*)()>(GetProcAddress(library, "InitCommonControlsEx")));
    if (init == nullptr) return false;
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    return init(&controls) != FALSE;  // the library stays loaded for the rest of the process
}

}  // namespace

bool LoadCommonControls() {
    static const bool loaded = Load();
    return loaded;
}

}  // namespace autorun
