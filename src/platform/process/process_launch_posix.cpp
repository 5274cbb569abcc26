/*
 * Turns a command line into a running child by passing an Execution from step to step: the line is
 * resolved to a file and its arguments, console mode wraps that in a terminal program's command,
 * and posix_spawn starts the result. An error at one step skips the later ones, and the outcome
 * still carries the words planned so far. The text is converted to the file system's form before
 * any program is looked up.
 */
#include "platform/process/process_launch.h"

#include <spawn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <new>
#include <utility>

#include "platform/files.h"
#include "platform/process/command_line.h"
#include "platform/process/program_resolution.h"

extern char** environ;

namespace autorun {

namespace {

// The first reading of the line whose program is a file. When there is none, the error is
// that of the first reading that names no directory (a directory on the way to a path with
// blanks is passed over), or EACCES when every reading names one.
Execution PlanCommandLine(std::string_view commandLine) {
    ProgramReading chosen;
    ProgramLocation location;
    bool any = false;
    VisitProgramReadings(commandLine, [&](const ProgramReading& reading) {
        ProgramLocation found = LocateProgram(reading.program);
        // With "/opt/My" a directory and "/opt/My App/run" missing, the first reading is kept,
        // then gives way to the second, so the missing file's error is reported. Once a kept
        // failure is not a directory, only a reading that succeeds replaces it.
        const bool better = !any || (location.directory && !found.directory);
        if (found.error == 0 || better) {
            chosen = reading;
            location = std::move(found);
            any = true;
        }
        return location.error == 0;
    });
    // The visitor never ran: the line holds no words.
    if (!any) return Execution{ENOENT, {}, {}};
    std::vector<std::string> argv{chosen.program};
    const std::vector<std::string> arguments = ArgumentsOf(commandLine, chosen);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (location.error != 0) return Execution{location.error, {}, std::move(argv)};
    return PlanExecution(location.path, std::move(argv));
}

struct Terminal {
    std::string word;
    std::string path;
};

Terminal FindTerminal() {
    const char* configured = std::getenv("TERMINAL");
    for (const char* word : {configured, "x-terminal-emulator", "xterm"}) {
        if (word == nullptr || *word == '\0') continue;
        std::string path = FindExecutable(word);
        if (!path.empty()) return Terminal{word, std::move(path)};
    }
    return {};
}

std::string NoTerminalMessage() {
    const char* configured = std::getenv("TERMINAL");
    std::string tried = configured != nullptr && *configured != '\0'
                            ? std::string(configured) + " (from $TERMINAL), x-terminal-emulator and xterm"
                            : "$TERMINAL (not set), x-terminal-emulator and xterm";
    return "This command needs a terminal program to run in, and none was found (tried " + tried + ")";
}

Execution InTerminal(Execution execution) {
    const Terminal terminal = FindTerminal();
    if (terminal.path.empty()) return Execution{kNoTerminalError, {}, std::move(execution.argv)};
    Execution wrapped{0, terminal.path, {terminal.word, "-e", execution.file}};
    // The first word is dropped because the resolved file already follows "-e": file /usr/bin/prog
    // with words "prog a" becomes "xterm -e /usr/bin/prog a". This needs a non-empty argv.
    wrapped.argv.insert(wrapped.argv.end(), execution.argv.begin() + 1, execution.argv.end());
    return wrapped;
}

class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawnattr_init(&attributes_);
        sigset_t signals;
        sigemptyset(&signals);
        // A spawned program inherits the signal mask, so it is given an empty one.
        posix_spawnattr_setsigmask(&attributes_, &signals);
        sigfillset(&signals);
        // Ignored signals would stay ignored across exec; listing every signal here restores the
        // defaults.
        posix_spawnattr_setsigdefault(&attributes_, &signals);
        // Without these flags posix_spawn disregards the mask and the default set stored above.
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_init(&actions_);
        // Whatever the launcher holds open (the X connection above all) stays with it.
        posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawnattr_t* Attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

int Spawn(const Execution& execution, pid_t& pid) {
    std::vector<char*> argv;
    // The pointers borrow the strings of `execution`, which must outlive the spawn call.
    for (const std::string& word : execution.argv) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const SpawnSettings settings;
    // The error number is the return value itself; errno is not consulted.
    return posix_spawn(&pid, execution.file.c_str(), settings.Actions(), settings.Attributes(), argv.data(), environ);
}

int OpenPidDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = syscall(SYS_pidfd_open, pid, 0);
    return fd < 0 ? -1 : static_cast<int>(fd);
#else
    (void)pid;
    return -1;
#endif
}

StartResult Start(std::string_view commandLine, LaunchMode mode) {
    Execution execution = PlanCommandLine(commandLine);
    if (execution.error == 0 && mode == LaunchMode::Console) execution = InTerminal(std::move(execution));
    StartResult result;
    result.argv = execution.argv;
    result.program = execution.file;
    result.error = execution.error;
    pid_t pid = -1;
    if (result.error == 0) result.error = Spawn(execution, pid);
    if (result.error != 0) return result;
    result.started = true;
    // A missing pidfd does not undo the start: the child is then known by its id alone, with
    // handle -1.
    result.child = ChildProcess{pid, OpenPidDescriptor(pid)};
    return result;
}

}  // namespace

StartResult StartProcess(std::string_view commandLine, LaunchMode mode, CodePage cp) {
    try {
        return Start(ToFileSystemText(commandLine, cp), mode);
    } catch (const std::bad_alloc&) {
        StartResult result;
        result.error = ENOMEM;
        return result;
    }
}

std::string SysErrorMessage(SystemError error) {
    if (error == kNoTerminalError) return NoTerminalMessage();
    if (strerrordesc_np(error) == nullptr) return {};  // a code without a text
    char buffer[256];
    std::string text = strerror_r(error, buffer, sizeof buffer);
    while (!text.empty()) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not compare as negative and
        // get trimmed as control characters.
        const unsigned char last = static_cast<unsigned char>(text.back());
        if (last != ' ' && last != '.' && last >= 0x20 && last != 0x7F) break;
        text.pop_back();
    }
    return text;
}

std::string PlatformExplorerCommand() { return "xdg-open"; }

}  // namespace autorun
