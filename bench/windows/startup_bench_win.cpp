// The Windows start-up benchmark, run under Wine with a running wineserver: time from
// CreateProcess until the first paint, for autorun.exe on a disc (its "window" trace event
// comes after its first paint) and for the floor (bench_floor_window.exe: the same picture in a
// window of the same size, decoded the same way). Runs alternate; prints each median and the
// ratio launcher / floor, of the medians and of the minima.
//   bench_startup.exe DISC_DIR FLOOR_EXE PICTURE.jpg [REPETITIONS]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool FileHolds(const std::string& path, const std::string& text) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str().find(text) != std::string::npos;
}

// Starts the command line in the directory and waits until the file holds the text; gives the
// milliseconds it took, or -1 when the program ended first or took over 20 s.
double TimeToMarker(std::string commandLine, const std::string& directory, const std::string& marker,
                    const std::string& text) {
    DeleteFileA(marker.c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const Clock::time_point start = Clock::now();
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup,
                        &process)) {
        return -1;
    }
    double elapsed = -1;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (FileHolds(marker, text)) {
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_startup.exe DISC_DIR FLOOR_EXE PICTURE.jpg [REPETITIONS]\n");
        return 2;
    }
    const std::string disc = argv[1];
    if (GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "no picture at %s: the floor would paint less than the launcher\n", argv[3]);
        return 1;
    }
    const int repetitions = argc > 4 ? std::atoi(argv[4]) : 15;
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string trace = std::string(temp) + "autorun-bench-trace.jsonl";
    const std::string marker = std::string(temp) + "autorun-bench-floor.txt";
    SetEnvironmentVariableA("AUTORUN_TRACE", trace.c_str());
    std::vector<double> launcher, floor;
    for (int run = 0; run < repetitions + 1; ++run) {
        const double l = TimeToMarker("\"" + disc + "\\autorun.exe\"", disc, trace, "\"event\":\"window\"");
        const double f = TimeToMarker("\"" + std::string(argv[2]) + "\" \"" + argv[3] + "\" \"" + marker + "\"", disc,
                                      marker, "painted");
        if (l < 0 || f < 0) {
            std::fprintf(stderr, "a run did not paint (launcher %.1f, floor %.1f)\n", l, f);
            return 1;
        }
        if (run == 0) continue;  // the first run warms the file cache and Wine's DLLs
        launcher.push_back(l);
        floor.push_back(f);
    }
    // The minimum is the cost without the machine's other work; the median what a user sees.
    const double l = Median(launcher), f = Median(floor);
    const double lMin = *std::min_element(launcher.begin(), launcher.end());
    const double fMin = *std::min_element(floor.begin(), floor.end());
    std::printf("autorun.exe    first paint: median %.1f ms, minimum %.1f ms (%d runs)\n", l, lMin, repetitions);
    std::printf("floor window   first paint: median %.1f ms, minimum %.1f ms (%d runs)\n", f, fMin, repetitions);
    std::printf("ratio launcher / floor: median %.3f, minimum %.3f (target <= 1.15)\n", l / f, lMin / fMin);
    return 0;
}
