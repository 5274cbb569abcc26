#pragma once
// The words of a command line, the ways its first words may name the program, and the
// command that stands for "explorer" in actions.
#include <string>
#include <string_view>
#include <vector>

namespace autorun {

// One reading of a command line: the program word and the words after it.
struct ProgramWords {
    std::string program;
    std::vector<std::string> arguments;
};

// The readings to try, in order. The first is the line's first word and the rest of its words.
// When that word has no double quote, each longer prefix of the line that ends before a blank
// or tab (or at the end of the line) and holds no double quote follows, with the words after
// it: a program path with blanks that nobody quoted is found as process creation on Windows
// finds it. Empty for a line without words.
std::vector<ProgramWords> ProgramReadings(std::string_view commandLine);

// The rule on Windows: major version 4 starts documents through the command interpreter,
// every later system through the shell itself.
std::string ExplorerCommandFor(int osMajorVersion, std::string_view systemRoot);

// The command on this platform: the desktop's opener.
std::string PlatformExplorerCommand();

}  // namespace autorun
