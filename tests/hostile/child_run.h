#pragma once
// Runs a program as a child and measures it as the kernel accounts it: peak resident memory and
// processor time (getrusage of the child, through wait4), and wall-clock time for people to read
// (a busy machine stretches it: no bound is set on it).
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace autorun::hostile {

struct ChildRun {
    std::vector<std::string> argv;
    std::vector<std::string> environment;  // "NAME=value" added to (or replacing in) ours
    std::string directory;                 // the child's working directory
    std::string output;                    // file for its standard output and error (required)
    unsigned long long addressSpace = 0;   // a limit of its address space in bytes (0: none)
};

struct Measurement {
    double seconds = 0;           // from the start to the moment `until` held (or the child ended)
    double processorSeconds = 0;  // user and system time the child used over its whole life
    long peakKiB = 0;             // the child's peak resident memory over its whole life
    bool finished = false;        // the child ended by itself (else it was killed after `until`)
    int status = 0;               // the wait status when it ended by itself
};

// Starts the child (through peak_rss, see there) and calls `until` every 10 ms; when it returns true, or the child has
// ended, the time is taken; a child still running then is killed. `until` may act on the
// child (click into its window, say) and give false to go on waiting. Gives up after `limit`.
Measurement Measure(const ChildRun& run, const std::function<bool()>& until, std::chrono::seconds limit);

// True when the file holds `text`.
bool FileContains(const std::string& path, const std::string& text);

// Runs a helper program (xdotool, say) to its end; its standard output.
std::string RunHelper(const std::vector<std::string>& argv);

}  // namespace autorun::hostile
