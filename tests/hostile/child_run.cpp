/*
 * Runs a program under the helper peak_rss and turns what comes back into a Measurement. Measure
 * spawns the helper with a merged environment, polls it every 10 ms against the caller's condition
 * and the time limit, reaps it, and only then reads the report file that lies beside the program's
 * output. FileContains and RunHelper share no state with it; conditions handed to Measure can be
 * built from them.
 */
#include "child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace autorun::hostile {

namespace {

// Our variables come first, without those a change names, then the changes: A=1 of ours with a
// change A=2 leaves A=2 alone. Comparing with the "=" keeps a change of PATHS from removing PATH.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const std::string& change : changes) replaced = replaced || change.rfind(name + "=", 0) == 0;
        if (!replaced) merged.push_back(variable);
    }
    merged.insert(merged.end(), changes.begin(), changes.end());
    return merged;
}

// The pointers lead into `strings`, which must outlive them unchanged; the null at the end is
// where posix_spawnp stops reading.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts peak_rss, which starts the program and reports its peak to `report`.
pid_t Spawn(const ChildRun& run, const std::string& report) {
    std::vector<std::string> argv = {AUTORUN_PEAK_RSS, report};
    if (run.addressSpace != 0) argv.insert(argv.end(), {"--as", std::to_string(run.addressSpace)});
    argv.insert(argv.end(), run.argv.begin(), run.argv.end());
    std::vector<std::string> environment = MergedEnvironment(run.environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string& output = run.output;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The actions run in this order: standard error copies the descriptor just opened, so both
    // streams share one file position, and the directory changes last, so a relative output path
    // still counts from our own directory.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!run.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, run.directory.c_str());
    pid_t pid = -1;
    const int error =
        posix_spawnp(&pid, argv.at(0).c_str(), &actions, nullptr, Pointers(argv).data(), Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
    return pid;
}

// What peak_rss wrote: the peak in KiB, the wait status and the processor time.
void ReadReport(const std::string& report, Measurement& result) {
    std::ifstream in(report);
    in >> result.peakKiB >> result.status >> result.processorSeconds;
    std::remove(report.c_str());
}

}  // namespace

Measurement Measure(const ChildRun& run, const std::function<bool()>& until, std::chrono::seconds limit) {
    using Clock = std::chrono::steady_clock;
    const std::string report = run.output + ".peak";
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn(run, report);
    Measurement result;
    int status = 0;
    for (;;) {
        // Asked before `until`, so a child that has ended by itself counts as finished even when
        // the condition holds too.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            result.finished = true;
            break;
        }
        if ((until && until()) || Clock::now() - start > limit) {
            kill(pid, SIGTERM);
            // Blocks until the helper is gone, so that ReadReport does not run ahead of it.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ReadReport(report, result);
    return result;
}

bool FileContains(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return content.find(text) != std::string::npos;
}

std::string RunHelper(const std::vector<std::string>& argv) {
    // Single quotes keep blanks and $ in a word from the shell. A failed popen gives the same
    // empty text as a helper without output.
    std::string command;
    for (const std::string& word : argv) command += "'" + word + "' ";
    std::FILE* pipe = popen((command + "2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return {};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
    return out;
}

}  // namespace autorun::hostile
