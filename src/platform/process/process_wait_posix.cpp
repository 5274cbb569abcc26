#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/process/process_wait_posix.h"

namespace autorun {

namespace {

// Without pidfds (kernels before 5.3) the end of a child is learnt from SIGCHLD, which writes
// to a pipe that the wait polls.
int childSignalPipe[2] = {-1, -1};

void OnChildSignal(int) {
    const int saved = errno;
    const char byte = 0;
    const ssize_t written = write(childSignalPipe[1], &byte, 1);  // a full pipe has said enough
    (void)written;
    errno = saved;
}

int InstallChildSignalPipe() {
    if (pipe2(childSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    struct sigaction action {};
    action.sa_handler = OnChildSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    if (sigaction(SIGCHLD, &action, nullptr) != 0) return -1;
    return childSignalPipe[0];
}

int ChildSignalDescriptor() {
    static const int fd = InstallChildSignalPipe();
    return fd;
}

void DrainChildSignals(int fd) {
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

void Forget(ChildProcess& child) {
    if (child.handle >= 0) close(static_cast<int>(child.handle));
    child = ChildProcess{};
}

// True when the child has ended and is reaped, or can no longer be waited for.
bool Reaped(ChildProcess& child, int options) {
    int status = 0;
    pid_t result;
    do {
        result = waitpid(static_cast<pid_t>(child.id), &status, options);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return false;
    Forget(child);
    return true;
}

}  // namespace

bool WaitForExitOrInput(ChildProcess& child, int input) {
    if (child.id <= 0) return true;
    // The signal pipe is installed before the first look at the child, so no end goes unheard.
    const int exitFd = child.handle >= 0 ? static_cast<int>(child.handle) : ChildSignalDescriptor();
    for (;;) {
        if (child.handle < 0 && exitFd >= 0) DrainChildSignals(exitFd);
        if (Reaped(child, WNOHANG)) return true;
        pollfd watched[2] = {{exitFd, POLLIN, 0}, {input, POLLIN, 0}};
        if (exitFd < 0 || (poll(watched, 2, -1) < 0 && errno != EINTR)) return Reaped(child, 0);
        if (watched[0].revents & (POLLERR | POLLNVAL)) return Reaped(child, 0);
        if (watched[1].revents & POLLIN) return false;
        if (watched[1].revents & (POLLERR | POLLHUP | POLLNVAL)) input = -1;
    }
}

void WaitForExit(ChildProcess& child) {
    while (!WaitForExitOrInput(child, -1)) {
    }
}

}  // namespace autorun
