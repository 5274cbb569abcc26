/*
 * Binds the shared wiring to the FLTK window, its scale and its wait.
 */
#include "app/wired_launcher.h"

#include <utility>

#include "ui/fltk/x11/process_wait.h"

namespace autorun {

WiredLauncher::WiredLauncher(LoaderEnvironment environment, double scaleFactor)
    : LauncherWiring(std::move(environment), WaitForProcess, scaleFactor) {}

}  // namespace autorun
