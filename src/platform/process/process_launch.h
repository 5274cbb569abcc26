#pragma once
// Starting the programs that actions name. A command line becomes an argument vector (never a
// shell command); the program runs with the launcher's environment and working directory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/codepage.h"

namespace autorun {

enum class LaunchMode {
    Normal,   // programs, documents and folders through the shell's opener
    Console,  // command actions: the program runs in a terminal window of its own
};

// The system's code for why a call failed: errno here, GetLastError() on Windows. Both give 2
// for a file that does not exist.
using SystemError = int;

// The error of a console launch on a machine without a terminal program. Bit 29 marks it as
// the launcher's own, as in Windows' numbering of application errors.
constexpr SystemError kNoTerminalError = 0x20000001;

// What a launch came to: started (the process ran and ended, whatever its exit status), or
// not started with the system's error code.
struct LaunchOutcome {
    bool started = false;
    SystemError error = 0;
};

// A started process, waited for by the caller (a face's wait keeps its windows painted): the
// system's process id, and what its end is waited on with (here a pidfd, which becomes
// readable when the process ends, or -1 on kernels without them; on Windows the process
// handle). Both are -1 for no process.
struct ChildProcess {
    std::int64_t id = -1;
    std::intptr_t handle = -1;
};

struct StartResult {
    bool started = false;
    SystemError error = 0;          // why it was not started
    std::vector<std::string> argv;  // what was (or would have been) executed
    std::string program;            // the file handed to exec ("" when none was found)
    ChildProcess child;
};

// Words separated by blanks and tabs; double quotes group and are removed (a quoted empty text
// is an empty word; inside quotes two double quotes stand for one that belongs to the word);
// "\" becomes "/". The line ends at a NUL byte, as a C string does.
std::vector<std::string> CommandLineToArgv(std::string_view commandLine);

// Starts the command line, ANSI text in code page `cp`, in the given mode. Never throws; never
// waits. On Windows: CreateProcessA with the line as it stands (the system finds the program and
// the program splits its arguments; `argv` holds the whole line), a new console for Console
// mode; what follows is the POSIX rule. The line is converted to the file system's text first (see files.h), so the program's
// name and every argument reach it as the file system writes names; `argv` holds them so.
// The program is the first word; an unquoted first word with blanks is the shortest prefix of
// the line, ending at a blank, that names an existing file; a word without "/" is searched in
// PATH. Which file runs, and how, is decided here, so a failed start gives the exact error: a
// line without words or a missing program gives ENOENT, a directory EACCES, a console launch
// without a terminal program kNoTerminalError. A script or ELF
// program that may not be executed (media mounted without execute permission) runs through its
// interpreter or the dynamic loader. Console mode runs the program in a terminal window
// ($TERMINAL, else x-terminal-emulator, else xterm, as TERMINAL -e PROGRAM ARGS...); without one it
// is not started (run directly, an installer that asks a question would wait unseen on the
// launcher's own standard input). Lines longer than 512 characters are passed whole. The child inherits no
// descriptor but the standard three, and default signal handling.
StartResult StartProcess(std::string_view commandLine, LaunchMode mode, CodePage cp);

// Blocks until the process has ended (no window work): for tools without a display.
void WaitForExit(ChildProcess& child);

// The system's text for an error code, without trailing blanks, control characters and full
// stops; for kNoTerminalError the launcher's own text, naming the terminal programs it tries.
std::string SysErrorMessage(SystemError error);

}  // namespace autorun
