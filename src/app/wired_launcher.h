#pragma once
// The launcher put together: the FLTK window as the face and the controller behind it. The
// window is made first (it knows nothing of the controller), the controller is given the
// window and the face's wait for started programs (ui/fltk/x11/process_wait.h), the window's
// events are connected to the controller, and the start-up sequence runs (configuration,
// model, pictures). The launcher program, the preview program and the window's
// tests make it this one way.
#include "config/config_loader.h"
#include "launcher/launcher_controller.h"
#include "ui/fltk/main_window.h"

namespace autorun {

class WiredLauncher {
public:
    // Runs the start-up sequence with the configuration of the current directory; the window
    // is not shown. It draws at `scaleFactor` (0: the display's factor).
    explicit WiredLauncher(LoaderEnvironment environment = LoaderEnvironment::FromProcess(), double scaleFactor = 0);
    ~WiredLauncher() { window_.Disconnect(); }  // the controller goes first
    WiredLauncher(const WiredLauncher&) = delete;
    WiredLauncher& operator=(const WiredLauncher&) = delete;

    TInstallWindows& Window() { return window_; }
    LauncherController& Controller() { return controller_; }
    const LauncherState& State() const { return controller_.State(); }

private:
    TInstallWindows window_;
    LauncherController controller_;
};

}  // namespace autorun
