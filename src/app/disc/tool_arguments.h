#pragma once
// The words autorun-disc was started with, after the program's name, as UTF-8.
#include <string>
#include <vector>

namespace autorun::disc {

// On Windows the command line is read as UTF-16 (argv holds only what the ANSI code page can
// say), and the standard output and error are set to pass UTF-8 and "\n" as they are, so that
// the tool writes the same bytes as on Linux.
std::vector<std::string> ToolArguments(int argc, char** argv);

}  // namespace autorun::disc
