// Start-up benchmark: time from starting a program until the X server holds its first painted
// frame, and its peak memory, for the launcher on a medium and for two floors that paint the
// same picture in a window of the same size: bench_floor_window (FLTK and libjpeg, nothing
// else) and bench_xlib_floor_window (Xlib and libjpeg only). Optionally zenity, a peer a Linux
// user might script instead. Run under an X server without a window manager:
//   tests/run-under-xvfb.sh build/bench/bench_startup DISC_DIR LAUNCHER FLTK_FLOOR XLIB_FLOOR [REPETITIONS]
// The picture is the medium's main picture of its first edition, taken from DISC/install.jar;
// without it the benchmark fails rather than time floors that paint less. Each program's clock
// stops when a round trip to the server shows the picture's pixels at a few marked points of
// its window (the points are where the picture differs most from an unpainted window). zenity
// paints no picture: it is timed until its window is mapped, which flatters it. The programs
// take turns, run 0 of each only warms the caches.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_picture.h"
#include "config/archive_layout.h"
#include "platform/zip/zip_reader.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using autorun::bench::RgbPicture;

struct Sample {
    double milliseconds = 0;
    long peakKilobytes = 0;
};

struct Program {
    std::string name;
    std::vector<std::string> argv;
    bool paintsPicture = true;  // else timed until mapped
};

struct Point {
    int x, y;
    unsigned char rgb[3];
};

pid_t Spawn(const std::vector<std::string>& argv, const std::string& directory) {
    std::vector<char*> args;
    std::vector<std::string> argvCopy(argv);
    for (auto& a : argvCopy) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

// The medium's main picture, extracted from its install.jar into `file`.
RgbPicture MainPicture(const std::string& disc, const std::string& file) {
    const std::string entry = autorun::PictureEntryName("main_ent.jpg");
    autorun::ZipReader archive;
    archive.Open(disc + "/install.jar");
    if (!archive.IsOpen()) throw std::runtime_error("no " + disc + "/install.jar");
    const std::optional<std::string> bytes = archive.ExtractIfPresent(entry, {64u << 20, "a picture"});
    if (!bytes) throw std::runtime_error(disc + "/install.jar holds no " + entry + ": the floors would paint nothing");
    std::ofstream(file, std::ios::binary) << *bytes;
    return autorun::bench::DecodeJpegBytes(*bytes, entry);
}

int Distance(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Eight points of the picture's right half (the launcher's buttons and texts are on the left)
// whose colours are furthest from black, white and FLTK's grey, the colours of a window not
// painted yet.
std::vector<Point> MarkedPoints(const RgbPicture& picture) {
    static const unsigned char unpainted[][3] = {{0, 0, 0}, {255, 255, 255}, {192, 192, 192}};
    std::vector<std::pair<int, Point>> candidates;
    for (int y = 8; y < picture.height - 8; y += 16) {
        for (int x = picture.width / 2; x < picture.width - 8; x += 16) {
            Point point{x, y, {}};
            std::copy_n(picture.At(x, y), 3, point.rgb);
            int nearest = 3 * 255;
            for (const auto& colour : unpainted) nearest = std::min(nearest, Distance(point.rgb, colour));
            candidates.push_back({nearest, point});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Point> points;
    for (std::size_t i = 0; i < candidates.size() && points.size() < 8; ++i) points.push_back(candidates[i].second);
    return points;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The first top-level window mapped with the picture's size (or any, for zenity).
Window WaitForMap(Display* display, const RgbPicture& picture, bool anySize) {
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) continue;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, event.xmap.window, &attributes)) continue;
        if (anySize || (attributes.width == picture.width && attributes.height == picture.height))
            return event.xmap.window;
    }
}

// True when the server shows the picture at every marked point (JPEG decoders may differ a
// little: a small distance counts as the same colour).
bool ShowsPicture(Display* display, Window window, const std::vector<Point>& points) {
    for (const Point& point : points) {
        XImage* image = XGetImage(display, window, point.x, point.y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return false;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        const unsigned char shown[3] = {static_cast<unsigned char>((pixel >> 16) & 0xff),
                                        static_cast<unsigned char>((pixel >> 8) & 0xff),
                                        static_cast<unsigned char>(pixel & 0xff)};
        if (Distance(shown, point.rgb) > 24) return false;
    }
    return true;
}

long EndAndMeasure(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

Sample RunOnce(const Program& program, const std::string& disc, Display* display, const RgbPicture& picture,
               const std::vector<Point>& points) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const auto start = Clock::now();
    const pid_t pid = Spawn(program.argv, disc);
    const Window window = WaitForMap(display, picture, !program.paintsPicture);
    while (program.paintsPicture && !ShowsPicture(display, window, points)) {
        if (std::chrono::duration<double>(Clock::now() - start).count() > 30) {
            kill(pid, SIGKILL);
            throw std::runtime_error(program.name + " showed no picture within 30 s");
        }
        usleep(500);
    }
    Sample sample;
    sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sample.peakKilobytes = EndAndMeasure(pid);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    XSync(display, True);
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

struct Figures {
    double medianMs, minimumMs;
    long medianKiB;
};

Figures Summarize(const std::vector<Sample>& samples) {
    std::vector<double> times;
    std::vector<long> memory;
    for (const Sample& s : samples) {
        times.push_back(s.milliseconds);
        memory.push_back(s.peakKilobytes);
    }
    return {Median(times), *std::min_element(times.begin(), times.end()), Median(memory)};
}

void PrintRatio(const char* name, const Figures& launcher, const Figures& floor, double timeTarget,
                double memoryTarget) {
    std::printf("launcher / %s: time median %.2fx, minimum %.2fx (target <= %.2f); memory %.2fx", name,
                launcher.medianMs / floor.medianMs, launcher.minimumMs / floor.minimumMs, timeTarget,
                double(launcher.medianKiB) / double(floor.medianKiB));
    if (memoryTarget > 0) std::printf(" (target <= %.2f)", memoryTarget);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: bench_startup DISC_DIR LAUNCHER FLTK_FLOOR XLIB_FLOOR [REPETITIONS]\n");
        return 2;
    }
    const std::string disc = argv[1];
    const int repetitions = argc > 5 ? std::atoi(argv[5]) : 10;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_startup: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);  // a window may go between its map and a look at its pixels
    const std::string pictureFile = "/tmp/autorun-bench-picture-" + std::to_string(getpid()) + ".jpg";
    try {
        const RgbPicture picture = MainPicture(disc, pictureFile);
        const std::vector<Point> points = MarkedPoints(picture);
        const std::string width = std::to_string(picture.width), height = std::to_string(picture.height);
        std::vector<Program> programs = {
            {"launcher", {argv[2]}},
            {"FLTK floor", {argv[3], pictureFile, width, height}},
            {"Xlib floor", {argv[4], pictureFile, width, height}},
        };
        if (HaveProgram("zenity")) {
            programs.push_back({"zenity",
                                {"zenity", "--list", "--checklist", "--title=Lumen Data Studio 5 Setup",
                                 "--text=Choose the components to install", "--width=620", "--height=440",
                                 "--column=", "--column=Component", "TRUE", "Lumen Server", "FALSE", "Lumen Designer",
                                 "FALSE", "Offline help"},
                                false});
        } else {
            std::printf("(zenity is not installed: apt-get install zenity to compare with it)\n");
        }
        std::vector<std::vector<Sample>> samples(programs.size());
        for (int rep = 0; rep <= repetitions; ++rep) {
            for (size_t i = 0; i < programs.size(); ++i) {
                const size_t which = (i + static_cast<size_t>(rep)) % programs.size();
                const Sample sample = RunOnce(programs[which], disc, display, picture, points);
                if (rep > 0) samples[which].push_back(sample);
            }
        }
        std::vector<Figures> figures;
        std::printf("%-11s %12s %12s %12s\n", "program", "median ms", "min ms", "peak KiB");
        for (size_t i = 0; i < programs.size(); ++i) {
            figures.push_back(Summarize(samples[i]));
            std::printf("%-11s %12.1f %12.1f %12ld\n", programs[i].name.c_str(), figures[i].medianMs,
                        figures[i].minimumMs, figures[i].medianKiB);
        }
        PrintRatio("FLTK floor", figures[0], figures[1], 1.10, 1.20);
        PrintRatio("Xlib floor", figures[0], figures[2], 2.50, 0);
        if (programs.size() > 3)
            std::printf("launcher / zenity: time %.2fx (target <= 0.25)\n", figures[0].medianMs / figures[3].medianMs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        std::remove(pictureFile.c_str());
        return 1;
    }
    std::remove(pictureFile.c_str());
    XCloseDisplay(display);
    return 0;
}
