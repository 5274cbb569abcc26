#include "app/wired_launcher.h"

#include <utility>

#include "ui/fltk/x11/process_wait.h"

namespace autorun {

WiredLauncher::WiredLauncher(LoaderEnvironment environment, double scaleFactor)
    : window_(environment.codePage, scaleFactor), controller_(std::move(environment), window_, WaitForProcess) {
    window_.Connect(controller_);
    controller_.Start();
}

}  // namespace autorun
