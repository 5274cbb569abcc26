// Peak memory and time of the hostile inputs (tests/hostile), for any build of the programs:
//
//   tests/run-under-xvfb.sh build/bench/bench_hostile_inputs [--disc AUTORUN_DISC]
//       [--launcher AUTORUN_LAUNCHER] [--only NAME] [--action-total N] [--work DIR] [--limit SECONDS]
//
// The programs default to the ones of this build. An old build may take many gigabytes on
// some inputs: --only runs one case, --action-total makes that case smaller.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "hostile_cases.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    autorun::hostile::Programs programs;
    // Empty runs all cases.
    std::string only;
    // Passed to HostileCases, which builds the list from it; text that is no number reads as 0.
    std::uint64_t actionTotal = 100000000;
    std::string work = "build/bench-hostile";
    long limit = 600;  // seconds for each case
};

// Exit status 2 marks a wrong command line: an unknown flag, or a flag without its value.
[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: bench_hostile_inputs [--disc AUTORUN_DISC] [--launcher AUTORUN_LAUNCHER] [--only NAME]\n"
                 "                            [--action-total N] [--work DIR] [--limit SECONDS]\n");
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    // Two levels up from the executable itself, so the defaults do not depend on the current
    // directory.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    Options options;
    // Filled in order, disc before launcher; the flags below replace either one separately.
    options.programs = {build / "autorun-disc", build / "autorun-launcher"};
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) Usage();
        const std::string value = argv[++i];
        // Made absolute at once, so the path holds whatever directory the program is later started
        // from.
        if (flag == "--disc") options.programs.disc = fs::absolute(value);
        else if (flag == "--launcher") options.programs.launcher = fs::absolute(value);
        else if (flag == "--only") options.only = value;
        else if (flag == "--action-total") options.actionTotal = std::strtoull(value.c_str(), nullptr, 10);
        else if (flag == "--work") options.work = value;
        else if (flag == "--limit") options.limit = std::strtol(value.c_str(), nullptr, 10);
        else Usage();
    }
    options.work = fs::absolute(options.work);
    return options;
}

}  // namespace

// Runs the cases one after another and prints a block for each. The verdict is in the text alone:
// a case that is not as expected neither stops the loop nor changes the exit status.
int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    fs::create_directories(options.work);
    for (const auto& c : autorun::hostile::HostileCases(options.actionTotal)) {
        // The name has to match in full, not just in part.
        if (!options.only.empty() && c.name != options.only) continue;
        const auto result =
            autorun::hostile::RunCase(c, options.programs, options.work, std::chrono::seconds(options.limit));
        // Memory figures arrive in KiB and are divided by 1024: 2048 KiB prints as 2.0 MB.
        std::printf("%s\n  input: %s\n  peak %.1f MB, %.3f s (processor %.3f s)", c.name.c_str(), c.input.c_str(),
                    result.run.peakKiB / 1024.0, result.run.seconds, result.run.processorSeconds);
        // Cases with a click report the time from click to dialog instead of this one.
        if (c.inLauncher && !c.clickFirstButton)
            std::printf(" (first error box or window %.3f s)", result.startSeconds);
        if (c.clickFirstButton) std::printf(" (click to dialog %.3f s)", result.clickSeconds);
        // A negative figure is left out of the line, here and for the growth below; zero is
        // printed.
        if (c.inLauncher && result.xServerProcessorSeconds >= 0) {
            std::printf(" (X server's processor %.3f s)", result.xServerProcessorSeconds);
        }
        if (c.inLauncher && result.xServerGrowthKiB >= 0)
            std::printf(" (X server grew %.1f MB)", result.xServerGrowthKiB / 1024.0);
        // Cuts the last words to 200 bytes; shorter text is taken whole.
        std::printf("\n  %s, %s: %s\n", result.run.finished ? "ended" : "running at the end",
                    result.sawExpected ? "as expected" : "NOT as expected", result.lastWords.substr(0, 200).c_str());
        // Shows each result before the next case starts, which may run for minutes, even when the
        // output goes to a pipe.
        std::fflush(stdout);
    }
    return 0;
}
