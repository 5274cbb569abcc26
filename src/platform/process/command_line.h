#pragma once
// The words of a command line, the ways its first words may name the program, and the
// command that stands for "explorer" in actions.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace autorun {

// The longest program path a reading offers: no file system names a longer one (PATH_MAX).
inline constexpr std::size_t kLongestProgramPath = 4096;

// One reading of a command line: the program word, and where in the line the words after it
// begin (ArgumentsOf splits them, for the one reading that is used).
struct ProgramReading {
    std::string program;
    std::size_t argumentsFrom = 0;
};

// Visits the readings to try, in order, until `visit` returns true; true when one did. The
// first is the line's first word. When that word has no double quote, each longer prefix of
// the line that ends before a blank or tab (or at the end of the line) and holds no double
// quote follows, up to kLongestProgramPath bytes: a program path with blanks that nobody
// quoted is found as process creation on Windows finds it. Nothing for a line without words.
// Each reading costs no more than its own program word (the prefix grows in one buffer), so a
// line of many words costs time and memory linear in its length.
bool VisitProgramReadings(std::string_view commandLine, const std::function<bool(const ProgramReading&)>& visit);

// The words of the line after a reading's program word.
std::vector<std::string> ArgumentsOf(std::string_view commandLine, const ProgramReading& reading);

// The rule on Windows: major version 4 starts documents through the command interpreter,
// every later system through the shell itself.
std::string ExplorerCommandFor(int osMajorVersion, std::string_view systemRoot);

// The command on this platform: the desktop's opener.
std::string PlatformExplorerCommand();

}  // namespace autorun
