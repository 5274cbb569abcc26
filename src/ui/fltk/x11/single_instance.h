#pragma once
// The single-instance rule: a launcher that finds a top-level window of the main window's X
// class already on the display ends at once.
#include <string>

namespace autorun {

constexpr const char* kMainWindowClass = "TInstallWindows";

// The first top-level window whose WM_CLASS class is `windowClass`, also when a window manager
// has put it inside a frame of its own (a child of a child of the root). 0 when there is none.
// Opens the display when it is not open yet.
unsigned long FindTopLevelWindow(const std::string& windowClass);

}  // namespace autorun
