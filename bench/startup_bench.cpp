// Start-up benchmark: time from starting a program until its window is shown and painted, and
// its peak memory, for the launcher on a disc, for the floor (bench_floor_window: a minimal
// FLTK window of the same size with the same JPEG picture) and for a peer a Linux user might
// script instead (zenity --list --checklist with the same texts). Run under an X server:
//   tests/run-under-xvfb.sh build/bench/bench_startup DISC_DIR LAUNCHER FLOOR [REPETITIONS]
// The launcher is ready when it traces its "window" event (after its first paint), the floor
// when it prints "painted"; zenity can't tell, so it is timed until its window is mapped,
// which flatters it.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/archive_layout.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds = 0;
    long peakKilobytes = 0;
};

struct Program {
    std::string name;
    std::vector<std::string> argv;
    enum class Ready { TraceWindowEvent, PrintsPainted, Mapped } ready;
};

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
            int stdoutFd, const std::string& directory) {
    std::vector<std::string> environment(extraEnvironment);
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    std::vector<char*> envp, args;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvCopy(argv);
    for (auto& a : argvCopy) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

// Reads from fd until a line containing `marker` arrives.
void WaitForLine(int fd, const std::string& marker) {
    std::string seen;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) throw std::runtime_error("timed out waiting for " + marker);
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) seen.append(buffer, static_cast<size_t>(n));
        if (seen.find(marker) != std::string::npos) return;
        if (n == 0) usleep(200);  // a FIFO without a writer yet
    }
}

void WaitForMap(Display* display) {
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) return;
    }
}

long EndAndMeasure(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

Sample RunOnce(const Program& program, const std::string& disc, Display* display) {
    Sample sample;
    int readFd = -1, writeFd = -1;
    std::vector<std::string> environment;
    std::string fifo;
    if (program.ready == Program::Ready::TraceWindowEvent) {
        fifo = "/tmp/autorun-bench-trace-" + std::to_string(getpid());
        unlink(fifo.c_str());
        mkfifo(fifo.c_str(), 0600);
        readFd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        environment.push_back("AUTORUN_TRACE=" + fifo);
    } else if (program.ready == Program::Ready::PrintsPainted) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        readFd = fds[0];
        writeFd = fds[1];
    } else {
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, True);
    }
    const auto start = Clock::now();
    const pid_t pid = Spawn(program.argv, environment, writeFd, disc);
    if (writeFd >= 0) close(writeFd);
    if (program.ready == Program::Ready::TraceWindowEvent) WaitForLine(readFd, "\"event\":\"window\"");
    else if (program.ready == Program::Ready::PrintsPainted) WaitForLine(readFd, "painted");
    else WaitForMap(display);
    sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sample.peakKilobytes = EndAndMeasure(pid);
    if (readFd >= 0) close(readFd);
    if (!fifo.empty()) unlink(fifo.c_str());
    if (program.ready == Program::Ready::Mapped) XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    usleep(100000);  // let the server settle between runs
    return sample;
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool HaveProgram(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_startup DISC_DIR LAUNCHER FLOOR [REPETITIONS]\n");
        return 2;
    }
    const std::string disc = argv[1];
    const int repetitions = argc > 4 ? std::atoi(argv[4]) : 10;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_startup: no X display\n");
        return 2;
    }
    const std::string picture = disc + "/../demo-disc-jar/" + autorun::PictureEntryName("main_ent.jpg");
    std::vector<Program> programs = {
        {"launcher", {argv[2]}, Program::Ready::TraceWindowEvent},
        {"floor", {argv[3], picture, "620", "440"}, Program::Ready::PrintsPainted},
    };
    if (HaveProgram("zenity")) {
        programs.push_back({"zenity",
                            {"zenity", "--list", "--checklist", "--title=Lumen Data Studio 5 Setup",
                             "--text=Choose the components to install", "--width=620", "--height=440",
                             "--column=", "--column=Component", "TRUE", "Lumen Server", "FALSE", "Lumen Designer",
                             "FALSE", "Offline help"},
                            Program::Ready::Mapped});
    } else {
        std::printf("(zenity is not installed: apt-get install zenity to compare with it)\n");
    }
    std::vector<std::vector<Sample>> samples(programs.size());
    for (int rep = 0; rep <= repetitions; ++rep) {
        for (size_t i = 0; i < programs.size(); ++i) {
            const Sample sample = RunOnce(programs[(i + static_cast<size_t>(rep)) % programs.size()], disc, display);
            if (rep > 0) samples[(i + static_cast<size_t>(rep)) % programs.size()].push_back(sample);  // run 0 warms the caches
        }
    }
    std::vector<double> medianTimes;
    std::vector<long> medianMemory;
    std::printf("%-10s %12s %12s %12s\n", "program", "median ms", "min ms", "peak KiB");
    for (size_t i = 0; i < programs.size(); ++i) {
        std::vector<double> times;
        std::vector<long> memory;
        for (const Sample& s : samples[i]) {
            times.push_back(s.milliseconds);
            memory.push_back(s.peakKilobytes);
        }
        medianTimes.push_back(Median(times));
        medianMemory.push_back(Median(memory));
        std::printf("%-10s %12.1f %12.1f %12ld\n", programs[i].name.c_str(), medianTimes.back(),
                    *std::min_element(times.begin(), times.end()), medianMemory.back());
    }
    std::printf("launcher / floor: time %.2fx (target <= 1.15), memory %.2fx (target <= 1.15)\n",
                medianTimes[0] / medianTimes[1], double(medianMemory[0]) / double(medianMemory[1]));
    if (programs.size() > 2) {
        std::printf("launcher / zenity: time %.2fx (target <= 0.25)\n", medianTimes[0] / medianTimes[2]);
    }
    XCloseDisplay(display);
    return 0;
}
