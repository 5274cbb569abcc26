#pragma once
// The launcher put together, for whichever face the build has: the face's main window first
// (it knows nothing of the controller), then the controller given the window and the face's
// wait for started programs (the one that keeps the window painted meanwhile), the window's
// events connected to the controller, and the start-up sequence (configuration, model,
// pictures). The Linux and the Windows launcher, the preview program and the window's tests
// all wire it this one way; the window is not shown.
#include <utility>

#include "config/config_loader.h"
#include "launcher/launcher_controller.h"

namespace autorun {

template <class FaceWindow>
class LauncherWiring {
public:
    // `windowArguments` follow the code page in the face window's constructor.
    template <class... WindowArguments>
    LauncherWiring(LoaderEnvironment environment, ProgramWait wait, WindowArguments&&... windowArguments)
        : window_(environment.codePage, std::forward<WindowArguments>(windowArguments)...),
          controller_(std::move(environment), window_, std::move(wait)) {
        window_.Connect(controller_);
        controller_.Start();
    }
    ~LauncherWiring() { window_.Disconnect(); }  // the controller goes first
    LauncherWiring(const LauncherWiring&) = delete;
    LauncherWiring& operator=(const LauncherWiring&) = delete;

    FaceWindow& Window() { return window_; }
    LauncherController& Controller() { return controller_; }
    const LauncherState& State() const { return controller_.State(); }

private:
    FaceWindow window_;
    LauncherController controller_;
};

}  // namespace autorun
