// peak_rss OUT [--as BYTES] PROGRAM ARGS...: runs PROGRAM and, once it has ended, writes its
// peak resident memory in KiB, its wait status and the processor time it used (user and system,
// in seconds) to OUT. A SIGTERM to peak_rss ends PROGRAM
// (SIGKILL). --as limits PROGRAM's address space (RLIMIT_AS), as a small machine would.
//
// The measuring harness cannot start PROGRAM itself: the kernel counts a child's peak from
// the memory of the process that started it, and the harness holds many megabytes of media
// generators. This program is small, so what it reports is PROGRAM's own.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

volatile sig_atomic_t child = 0;

void EndChild(int) {
    if (child > 0) kill(child, SIGKILL);
}

}  // namespace

int main(int argc, char** argv) {
    int program = 2;
    rlim_t addressSpace = RLIM_INFINITY;
    if (argc > 3 && std::strcmp(argv[2], "--as") == 0) {
        addressSpace = std::strtoull(argv[3], nullptr, 10);
        program = 4;
    }
    if (argc <= program) {
        std::fprintf(stderr, "usage: peak_rss OUT [--as BYTES] PROGRAM ARGS...\n");
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = EndChild;
    sigaction(SIGTERM, &action, nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit limit{addressSpace, addressSpace};
        if (addressSpace != RLIM_INFINITY) setrlimit(RLIMIT_AS, &limit);
        execvp(argv[program], argv + program);
        _exit(127);
    }
    child = pid;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) return 1;
    const double processorSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::fprintf(out, "%ld %d %.6f\n", usage.ru_maxrss, status, processorSeconds);
    std::fclose(out);
    return 0;
}
