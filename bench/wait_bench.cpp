// Waiting for a started program with a window open: the processor time the launcher spends
// while it waits, and how soon a click made during the wait is acted on once the program ends.
//
//   tests/run-under-xvfb.sh build/bench/bench_wait_bench [--seconds S] [--runs N]
//
// Each run starts this program again as the child (--child): it sleeps S seconds (default 3),
// and one third of the way (at most 1 s) exposes the launcher's window and clicks its button
// with xdotool, so a repaint happens during the wait and a click waits in the queue. Just
// before it exits it writes the time (CLOCK_MONOTONIC, shared by all processes) to a file.
// Figures: processor time (user + system, getrusage) of the launcher during the wait as a
// share of the wait; time from the child's end to the click's callback. Medians over N runs
// (default 10). Targets: under 1 % and under 20 ms.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process/process_launch.h"
#include "ui/fltk/x11/process_wait.h"

namespace {

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void SleepFor(double seconds) {
    if (seconds <= 0) return;
    timespec t{static_cast<time_t>(seconds),
               static_cast<long>((seconds - static_cast<double>(static_cast<time_t>(seconds))) * 1e9)};
    while (nanosleep(&t, &t) != 0) {
    }
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void Die(const std::string& message) {
    std::fprintf(stderr, "bench_wait_bench: %s\n", message.c_str());
    std::exit(1);
}

// The child: --child SECONDS WINDOW X Y FILE
int RunChild(char** argv) {
    const double start = Now();
    const double seconds = std::atof(argv[2]);
    const unsigned long window = std::strtoul(argv[3], nullptr, 10);
    SleepFor(std::min(1.0, seconds / 3));
    if (Display* display = XOpenDisplay(nullptr)) {
        XClearArea(display, window, 0, 0, 0, 0, True);
        XCloseDisplay(display);
    }
    const std::string click = std::string("xdotool mousemove ") + argv[4] + " " + argv[5] + " click 1";
    if (std::system(click.c_str()) != 0) return 2;
    SleepFor(start + seconds - Now());
    FILE* out = std::fopen(argv[6], "w");
    if (!out) return 3;
    std::fprintf(out, "%.9f\n", Now());
    std::fclose(out);
    return 0;
}

double ReadEndTime(const std::string& path) {
    FILE* in = std::fopen(path.c_str(), "r");
    double time = 0;
    if (!in || std::fscanf(in, "%lf", &time) != 1) Die("the child left no end time in " + path);
    std::fclose(in);
    return time;
}

struct Run {
    double wait = 0;     // seconds in WaitForProcess
    double cpu = 0;      // processor seconds spent meanwhile
    double latency = 0;  // child's end to the click's callback
    bool clickedEarly = false;
};

double clickedAt = 0;

void OnClick(Fl_Widget*, void*) { clickedAt = Now(); }

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv);
    double seconds = 3;
    int runs = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
        else Die(std::string("unknown option ") + argv[i]);
    }

    Fl_Window window(20, 40, 300, 150, "wait bench");
    Fl_Button button(100, 50, 100, 40, "Click");
    button.callback(OnClick);
    window.end();
    window.show();
    for (int i = 0; i < 100 && !fl_xid(&window); ++i) Fl::wait(0.01);
    for (int i = 0; i < 20; ++i) Fl::wait(0.01);
    if (!fl_xid(&window)) Die("no window (run it under tests/run-under-xvfb.sh)");
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(fl_display, fl_xid(&window), RootWindow(fl_display, fl_screen), button.x() + button.w() / 2,
                          button.y() + button.h() / 2, &x, &y, &child);

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string endFile = std::filesystem::temp_directory_path() / ("wait-bench-" + std::to_string(getpid()));
    std::vector<Run> results;
    std::printf("run   wait s   cpu ms   cpu %%   click after end ms\n");
    for (int run = 1; run <= runs; ++run) {
        std::remove(endFile.c_str());
        clickedAt = 0;
        const std::string commandLine = "\"" + self + "\" --child " + std::to_string(seconds) + " " +
                                        std::to_string(fl_xid(&window)) + " " + std::to_string(x) + " " +
                                        std::to_string(y) + " \"" + endFile + "\"";
        autorun::StartResult start = autorun::StartProcess(commandLine, autorun::LaunchMode::Normal, 1252);
        if (!start.started) Die("cannot start the child: " + autorun::SysErrorMessage(start.error));
        Run result;
        const double cpuBefore = CpuSeconds();
        const double waitBegin = Now();
        autorun::WaitForProcess(start.child);
        result.wait = Now() - waitBegin;
        result.cpu = CpuSeconds() - cpuBefore;
        result.clickedEarly = clickedAt != 0;
        const double end = ReadEndTime(endFile);
        for (const double deadline = Now() + 5; clickedAt == 0 && Now() < deadline;) Fl::wait(0.1);
        if (clickedAt == 0) Die("the click was lost");
        result.latency = clickedAt - end;
        std::printf("%3d   %6.3f   %6.2f   %5.3f   %7.2f%s\n", run, result.wait, result.cpu * 1e3,
                    100 * result.cpu / result.wait, result.latency * 1e3,
                    result.clickedEarly ? "   (click handled during the wait!)" : "");
        results.push_back(result);
    }
    std::remove(endFile.c_str());

    std::vector<double> shares, latencies;
    for (const Run& r : results) {
        shares.push_back(100 * r.cpu / r.wait);
        latencies.push_back(r.latency * 1e3);
    }
    const double share = Median(shares);
    const double latency = Median(latencies);
    std::printf("median processor time during the wait: %.3f %% of the wait (target < 1 %%)%s\n", share,
                share < 1 ? "" : "  MISSED");
    std::printf("median time from the child's end to the click's callback: %.2f ms (target < 20 ms)%s\n", latency,
                latency < 20 ? "" : "  MISSED");
    return 0;
}
