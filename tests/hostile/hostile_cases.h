#pragma once
// The hostile inputs, each a medium made by a generator, run through the authoring tool's
// `config` (or another command) or through the launcher itself (under the X server of $DISPLAY, its error boxes
// answered until the window comes), measured as the kernel accounts the child: peak memory and
// processor time, which a busy machine leaves as they are. The tests assert each case's bounds; bench/hostile_inputs prints
// the figures for any pair of programs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "child_run.h"

namespace autorun::hostile {

struct Programs {
    std::string disc;      // autorun-disc
    std::string launcher;  // autorun-launcher
};

struct HostileCase {
    std::string name;
    std::string input;              // what the medium holds, for people
    bool inLauncher = false;        // else `autorun-disc config`
    bool clickFirstButton = false;  // measure one click (from the window to its dialog)
    std::function<void(const std::string& disc)> make;
    std::vector<std::string> environment;  // "$DISC" stands for the medium's directory
    std::string expected;                  // in the tool's output, or in the launcher's trace
    long peakBoundKiB = 0;
    double processorSecondsBound = 0;                   // user and system time
    unsigned long long addressSpace = 0;                // a limit of the program's address space (0: none)
    std::vector<std::string> toolCommand = {"config"};  // the tool's command and options, before the medium
    std::string folder = "disc";                        // the medium's folder in the work folder
    long xServerGrowthBoundKiB = 0;  // launcher: how much the X server may grow while it runs (0: not held)
};

struct CaseResult {
    Measurement run;
    double startSeconds = 0;  // launcher: from its start to its first error box or its window
    bool sawWindow = false;   // launcher: the window came (after any error boxes, answered)
    double clickSeconds = 0;  // clickFirstButton: from the click to the dialog
    bool sawExpected = false;
    std::string lastWords;  // the tool's last output line, or the launcher's last trace line
    // launcher: the X server's processor time from the launcher's start to one round trip after
    // its end (what the launcher asked of the server, and left it); -1 where the server is not
    // ours (AUTORUN_XVFB_PID unset)
    double xServerProcessorSeconds = -1;
    long xServerGrowthKiB = -1;  // launcher: the X server's resident growth while it ran (-1: the server is not ours)
};

// `actionTotal` is the ActionTotal of its case (a smaller one measures an old build safely).
std::vector<HostileCase> HostileCases(std::uint64_t actionTotal = 100000000);

// Makes the medium in `work`/disc and runs the case there, for at most `limit`.
CaseResult RunCase(const HostileCase& hostileCase, const Programs& programs, const std::string& work,
                   std::chrono::seconds limit);

}  // namespace autorun::hostile
