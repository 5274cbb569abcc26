/*
 * Turns a program word into a file, and a file into the exact vector for exec. LocateProgram
 * either searches PATH or takes the word as a path, and PlanExecution then decides whether the
 * file runs directly or through a runner taken from its first bytes. Errors travel as errno values
 * in the results, with 0 for success.
 */
#include "platform/process/program_resolution.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/process/program_interpreter.h"

namespace autorun {

namespace {

// Directories are ruled out by stat, because access with X_OK also succeeds on a directory that
// may be searched.
bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// PATH as execvp reads it: unset means the system's default, an empty entry the current directory.
std::string SearchPath() {
    if (const char* path = std::getenv("PATH")) return path;
    const std::size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size == 0) return "/bin:/usr/bin";
    std::string value(size, '\0');
    confstr(_CS_PATH, value.data(), size);
    // The size from confstr counts the closing NUL, which must not become part of the last
    // directory.
    value.resize(size - 1);
    return value;
}

ProgramLocation SearchInPath(const std::string& name) {
    if (name.empty()) return ProgramLocation{ENOENT, {}};
    const std::string directories = SearchPath();
    int error = ENOENT;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = directories.find(':', begin);
        // For the last entry the count is far too large and substr stops at the end. With PATH
        // "/bin::/opt" the word "ls" is tried as "/bin/ls", "ls" and "/opt/ls".
        const std::string directory = directories.substr(begin, end - begin);
        const std::string candidate = directory.empty() ? name : directory + "/" + name;
        if (IsExecutableFile(candidate)) return ProgramLocation{0, candidate};
        // The search goes on after such a file, since a later directory may still hold one that
        // runs.
        if (access(candidate.c_str(), F_OK) == 0) error = EACCES;
        if (end == std::string::npos) return ProgramLocation{error, {}};
        begin = end + 1;
    }
}

ProgramLocation LocateFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return ProgramLocation{errno, {}};
    if (S_ISDIR(info.st_mode)) return ProgramLocation{EACCES, {}, true};
    // Execute permission is not looked at here: PlanExecution needs the path of a file without it
    // to find a runner.
    return ProgramLocation{0, path};
}

// The words that run a file which may not be executed, or empty when nothing can run it.
std::vector<std::string> RunnerFor(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    const FileStart start = ReadFileStart(path);
    if (start.IsScript()) return ScriptInterpreter(start.head);
    if (start.IsElf()) return {start.elfInterpreter.empty() ? DefaultDynamicLoader() : start.elfInterpreter};
    return {};
}

}  // namespace

ProgramLocation LocateProgram(const std::string& word) {
    return word.find('/') == std::string::npos ? SearchInPath(word) : LocateFile(word);
}

std::string FindExecutable(const std::string& word) {
    const ProgramLocation location = LocateProgram(word);
    return location.error == 0 && IsExecutableFile(location.path) ? location.path : std::string();
}

Execution PlanExecution(const std::string& path, std::vector<std::string> argv) {
    if (access(path.c_str(), X_OK) == 0) return Execution{0, path, std::move(argv)};
    // Kept at once, because the calls made in RunnerFor can change errno.
    const int error = errno;
    if (error != EACCES) return Execution{error, {}, std::move(argv)};
    std::vector<std::string> runner = RunnerFor(path);
    if (runner.empty()) return Execution{error, {}, std::move(argv)};
    // From here the error is the runner's own, such as ENOENT for an interpreter that does not
    // exist.
    if (access(runner.front().c_str(), X_OK) != 0) return Execution{errno, {}, std::move(argv)};
    // As the kernel runs a script: the runner's words, the file's path, then the arguments.
    Execution execution{0, runner.front(), runner};
    execution.argv.push_back(path);
    // The program word argv[0] gives way to the path: {"s.sh", "a"} for /mnt/s.sh with "#!/bin/sh
    // -e" becomes {"/bin/sh", "-e", "/mnt/s.sh", "a"}.
    if (!argv.empty()) execution.argv.insert(execution.argv.end(), argv.begin() + 1, argv.end());
    return execution;
}

}  // namespace autorun
