#pragma once
// Which file a program word names, and how that file is run.
#include <string>
#include <vector>

namespace autorun {

// The file a program word leads to, or the system's error code for it.
struct ProgramLocation {
    int error = 0;
    std::string path;
    bool directory = false;  // the word names a directory (error EACCES)
};

// A word with "/" names a file (relative to the current directory); a word without one is
// searched in the directories of PATH as execvp searches them: the first executable file wins,
// and when none is found the error is EACCES if a file was found that may not be executed,
// else ENOENT. A directory is no program (EACCES, as exec gives).
ProgramLocation LocateProgram(const std::string& word);

// The path of an executable file the word names (found as above), or "" when there is none.
std::string FindExecutable(const std::string& word);

// What to hand to exec: the file and the whole argument vector, or the error that stops it.
struct Execution {
    int error = 0;
    std::string file;
    std::vector<std::string> argv;
};

// How the program at `path` runs with `argv` (argv[0] is the program word): directly when it
// may be executed. A regular file that may not be executed (a medium mounted without execute
// permission) still runs when it is a script starting with "#!", through its interpreter, or
// an ELF program, through the dynamic loader; anything else keeps the system's error.
Execution PlanExecution(const std::string& path, std::vector<std::string> argv);

}  // namespace autorun
