#include "authoring/external_tool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "authoring/interruption.h"
#include "platform/error.h"

extern char** environ;

namespace autorun {

namespace {

class Pipe {
public:
    explicit Pipe(const std::string& program) {
        if (pipe2(ends_, O_CLOEXEC) != 0) throw Error("cannot run " + program + ": " + std::strerror(errno));
    }
    ~Pipe() {
        CloseWrite();
        close(ends_[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseWrite() {
        if (ends_[1] >= 0) close(ends_[1]);
        ends_[1] = -1;
    }

private:
    int ends_[2] = {-1, -1};
};

// A pipe holding `input` whole, its writing end closed: the program reads it, then the end.
std::unique_ptr<Pipe> InputPipe(const std::optional<std::string>& input, const std::string& program) {
    if (!input) return nullptr;
    if (input->size() > kExternalToolInputLimit) throw Error("cannot run " + program + ": its input is too long");
    auto pipe = std::make_unique<Pipe>(program);
    // Far less than a pipe holds: the write neither blocks nor comes short.
    if (!input->empty() && write(pipe->Write(), input->data(), input->size()) != static_cast<ssize_t>(input->size())) {
        throw Error("cannot run " + program + ": " + std::strerror(errno));
    }
    pipe->CloseWrite();
    return pipe;
}

// Starts the program (searched in PATH) with standard output and error going into `output`,
// its standard input from `input` or /dev/null.
pid_t Start(const std::vector<std::string>& argv, const ExternalTool& tool, const Pipe& output, const Pipe* input) {
    std::vector<char*> words;
    for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input) posix_spawn_file_actions_adddup2(&actions, input->Read(), STDIN_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.Write(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.Write(), STDERR_FILENO);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == ENOENT) {
        throw Error(argv[0] + " is not installed (Debian package " + tool.package + "); it " + tool.purpose);
    }
    if (error != 0) throw Error("cannot run " + argv[0] + ": " + std::strerror(error));
    return pid;
}

int WaitFor(pid_t pid, const std::string& program) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw Error("cannot wait for " + program + ": " + std::strerror(errno));
    }
    return status;
}

// An interrupted command stops the tool too (a terminal's Ctrl-C reaches it by itself, a
// SIGTERM to autorun-disc does not) before what it was writing is removed.
void StopIfInterrupted(pid_t pid, const std::string& program) {
    if (InterruptingSignal() == 0) return;
    kill(pid, SIGTERM);
    WaitFor(pid, program);
    ThrowIfInterrupted();
}

// What the tool says until it closes its output; looks for an interruption at least every
// fifth of a second.
std::string ReadAll(int fd, pid_t pid, const std::string& program) {
    std::string text;
    char buffer[4096];
    for (;;) {
        StopIfInterrupted(pid, program);
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, 200);
        if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR) return text;
    }
}

}  // namespace

ExternalToolRun RunExternalTool(const std::vector<std::string>& argv, const ExternalTool& tool,
                                const std::optional<std::string>& input) {
    std::unique_ptr<Pipe> inputPipe = InputPipe(input, argv.at(0));
    Pipe output(argv.at(0));
    const pid_t pid = Start(argv, tool, output, inputPipe.get());
    output.CloseWrite();
    inputPipe.reset();
    ExternalToolRun run;
    run.output = ReadAll(output.Read(), pid, argv[0]);
    const int status = WaitFor(pid, argv[0]);
    ThrowIfInterrupted();  // the tool ended by the same Ctrl-C
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                : "signal " + std::to_string(WTERMSIG(status));
    return run;
}

}  // namespace autorun
