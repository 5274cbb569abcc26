/*
 * Makes sure DISPLAY names an X server, starting Xvfb as a child process when it is unset or
 * empty. The child reports its display number through a pipe, and that number goes into this
 * process's environment for later X connections. pid_ tells whether there is a child to end: it
 * stays -1 when the display was already there.
 */
#include "app/private_x_server_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/error.h"
#include "platform/process/program_resolution.h"

namespace autorun {

namespace {

constexpr int kStartTimeoutMs = 20000;

// Reads the display number Xvfb writes to the descriptor once it accepts connections.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    pollfd ready{fd, POLLIN, 0};
    // The timeout applies to each wait for a byte. A closed pipe or a timeout before the first
    // digit gives an empty text, which the constructor takes as failure.
    while (poll(&ready, 1, kStartTimeoutMs) == 1) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    return number;
}

}  // namespace

PrivateXServer::PrivateXServer(ScreenSize screen) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return;
    const std::string xvfb = FindExecutable("Xvfb");
    if (xvfb.empty()) throw Error("no X server: set DISPLAY, or install Xvfb (Debian package xvfb) for a private one");
    // An asked width of 800 becomes 1280, the least.
    const auto side = [](int asked, int least) { return std::to_string(std::clamp(asked, least, kLargestWindowSide)); };
    const std::string size =
        side(screen.width, kPrivateScreen.width) + "x" + side(screen.height, kPrivateScreen.height) + "x24";
    int fds[2];
    if (pipe(fds) != 0) throw Error("cannot start Xvfb: no pipe");
    const std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        // Xvfb's messages (the display numbers it tried) are not ours to show.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-noreset", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        // Ending the child closes its write end, so the parent stops waiting.
        _exit(127);
    }
    // Our copy must go before reading, or the pipe would not end when Xvfb dies early.
    close(fds[1]);
    const std::string number = pid_ > 0 ? ReadDisplayNumber(fds[0]) : std::string();
    close(fds[0]);
    if (number.empty()) {
        // The destructor does not run when the constructor throws, so the child is ended here.
        Stop();
        throw Error("Xvfb did not start");
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

PrivateXServer::~PrivateXServer() { Stop(); }

void PrivateXServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace autorun
