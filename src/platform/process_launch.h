#pragma once
// Starting the programs that actions name. A command line becomes an argument vector (never a
// shell command); the program runs with the launcher's environment and working directory.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace autorun {

enum class LaunchMode {
    Normal,   // programs, documents and folders through the shell's opener
    Console,  // command actions: the program runs in a terminal window of its own
};

// What a launch came to: started (the process ran and ended, whatever its exit status), or
// not started with the system's error code (errno; ENOENT is 2).
struct LaunchOutcome {
    bool started = false;
    int error = 0;
};

// A started process, waited for by the caller (see WaitForProcess in the window layer).
struct ChildProcess {
    pid_t pid = -1;
    int pidfd = -1;  // a descriptor that becomes readable when the process ends, or -1
};

struct StartResult {
    bool started = false;
    int error = 0;                  // errno when not started
    std::vector<std::string> argv;  // what was (or would have been) executed
    ChildProcess child;
};

// Words separated by blanks and tabs; double quotes group and are removed; "\" becomes "/".
std::vector<std::string> CommandLineToArgv(std::string_view commandLine);

// Starts the command line in the given mode. Never throws; never waits.
StartResult StartProcess(std::string_view commandLine, LaunchMode mode);

// Blocks until the process has ended (no window work): for tools without a display.
void WaitForExit(ChildProcess& child);

// The system's text for an error code, without trailing blanks, control characters and full stops.
std::string SysErrorMessage(int error);

}  // namespace autorun
