#pragma once
// An X server for a program that needs one: $DISPLAY when it is set, otherwise a private Xvfb
// started here (it picks a free display number itself) and ended with this object.
#include <sys/types.h>

namespace autorun {

class PrivateXServer {
public:
    // Throws Error when $DISPLAY is unset and Xvfb is not installed or does not start.
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

private:
    void Stop();

    pid_t pid_ = -1;
};

}  // namespace autorun
