#pragma once
// An X server for a program that needs one: $DISPLAY when it is set, otherwise a private Xvfb
// started here (it picks a free display number itself) and ended with this object.
#include <sys/types.h>

#include "view/placement.h"

namespace autorun {

// The private server's screen unless a larger one is asked for (Xvfb's own default).
inline constexpr ScreenSize kPrivateScreen{1280, 1024};

class PrivateXServer {
public:
    // Throws Error when $DISPLAY is unset and Xvfb is not installed or does not start. The
    // private server's screen is kPrivateScreen, or `screen` where that is larger (each side
    // at most kLargestWindowSide): a window is seen whole only on a screen that holds it.
    explicit PrivateXServer(ScreenSize screen = kPrivateScreen);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

private:
    void Stop();

    pid_t pid_ = -1;
};

}  // namespace autorun
