#include "authoring/iso_image.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "authoring/interruption.h"
#include "platform/error.h"

extern char** environ;

namespace autorun {

namespace {

constexpr std::size_t kReportedOutput = 600;  // the end of xorriso's output shown on failure

class Pipe {
public:
    Pipe() {
        if (pipe2(ends_, O_CLOEXEC) != 0) throw Error(std::string("cannot run xorriso: ") + std::strerror(errno));
    }
    ~Pipe() {
        CloseWrite();
        close(ends_[0]);
    }
    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseWrite() {
        if (ends_[1] >= 0) close(ends_[1]);
        ends_[1] = -1;
    }

private:
    int ends_[2] = {-1, -1};
};

// Starts the program (searched in PATH) with standard output and error going into `output`.
pid_t Start(const std::vector<std::string>& argv, const Pipe& output) {
    std::vector<char*> words;
    for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.Write(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.Write(), STDERR_FILENO);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == ENOENT) {
        throw Error("xorriso is not installed (Debian package xorriso); it writes the ISO image");
    }
    if (error != 0) throw Error(std::string("cannot run xorriso: ") + std::strerror(error));
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw Error(std::string("cannot wait for xorriso: ") + std::strerror(errno));
    }
    return status;
}

// An interrupted command stops xorriso too (a terminal's Ctrl-C reaches it by itself, a
// SIGTERM to the tool does not) before its image is removed.
void StopIfInterrupted(pid_t pid) {
    if (InterruptingSignal() == 0) return;
    kill(pid, SIGTERM);
    WaitFor(pid);
    ThrowIfInterrupted();
}

// What xorriso says until it closes its output; looks for an interruption at least every
// fifth of a second.
std::string ReadAll(int fd, pid_t pid) {
    std::string text;
    char buffer[4096];
    for (;;) {
        StopIfInterrupted(pid);
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, 200);
        if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR) return text;
    }
}

std::string Ending(const std::string& output) {
    std::string end = output.size() > kReportedOutput ? output.substr(output.size() - kReportedOutput) : output;
    while (!end.empty() && (end.back() == '\n' || end.back() == ' ')) end.pop_back();
    return end;
}

}  // namespace

void WriteIsoImage(const std::string& tree, const std::string& image, const std::string& label) {
    Pipe output;
    const pid_t pid = Start({"xorriso", "-as", "mkisofs", "-r", "-J", "-joliet-long", "-V", label, "-o", image, tree},
                            output);
    output.CloseWrite();
    const std::string said = ReadAll(output.Read(), pid);
    const int status = WaitFor(pid);
    ThrowIfInterrupted();  // xorriso ended by the same Ctrl-C
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    const std::string how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                              : "signal " + std::to_string(WTERMSIG(status));
    throw Error("xorriso failed to write the ISO image (" + how + "):\n" + Ending(said));
}

}  // namespace autorun
