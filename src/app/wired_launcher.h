#pragma once
// The launcher with the FLTK face, wired as launcher_wiring.h tells, with the face's wait for
// started programs (ui/fltk/x11/process_wait.h). The Linux launcher, the preview program and
// the window's tests make it this one way.
#include "app/launcher_wiring.h"
#include "ui/fltk/main_window.h"

namespace autorun {

class WiredLauncher : public LauncherWiring<TInstallWindows> {
public:
    // Runs the start-up sequence with the configuration of the current directory; the window
    // is not shown. It draws at `scaleFactor` (0: the display's factor).
    explicit WiredLauncher(LoaderEnvironment environment = LoaderEnvironment::FromProcess(), double scaleFactor = 0);
};

}  // namespace autorun
