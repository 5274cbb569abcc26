#pragma once
// Stopping a command that writes. While an InterruptionWatch lives, SIGINT, SIGTERM and SIGHUP
// do not end the process at once: they mark it interrupted, and the next write into a file the
// tool makes (new_file.h), or the next ThrowIfInterrupted(), throws Interruption. The stack
// unwinds, so every partial folder, image and archive is removed as on a failure, and the
// command's caller ends the process by the same signal (EndByInterruption), so that the shell
// sees a program stopped by it.
//
// Interruption is no std::exception: no handler that reports errors catches it by mistake.

namespace autorun {

struct Interruption {
    int signal = 0;
};

class InterruptionWatch {
public:
    InterruptionWatch();
    ~InterruptionWatch();
    InterruptionWatch(const InterruptionWatch&) = delete;
    InterruptionWatch& operator=(const InterruptionWatch&) = delete;
};

// The signal that interrupted the command, or 0.
int InterruptingSignal();

// Throws Interruption once a signal has arrived under a watch.
void ThrowIfInterrupted();

// Ends the process by the signal, as if it had never been caught.
[[noreturn]] void EndByInterruption(const Interruption& interruption);

}  // namespace autorun
