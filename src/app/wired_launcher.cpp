#include "app/wired_launcher.h"

#include <utility>

namespace autorun {

WiredLauncher::WiredLauncher(LoaderEnvironment environment)
    : window_(environment.codePage), controller_(std::move(environment), window_) {
    window_.Connect(controller_);
    controller_.Start();
}

}  // namespace autorun
