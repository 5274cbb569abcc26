#include "app/wired_launcher.h"

#include <utility>

namespace autorun {

WiredLauncher::WiredLauncher(LoaderEnvironment environment, double scaleFactor)
    : window_(environment.codePage, scaleFactor), controller_(std::move(environment), window_) {
    window_.Connect(controller_);
    controller_.Start();
}

}  // namespace autorun
