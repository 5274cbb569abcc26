#pragma once
// Programs of other packages that autorun-disc runs for a step of its work (osslsigncode for
// the signature): never through a shell, input from /dev/null or from a text we hand them,
// what they say collected for the error message.
#include <optional>
#include <string>
#include <vector>

namespace autorun {

struct ExternalTool {
    std::string package;  // the Debian package that brings it, for the message when it is missing
    std::string purpose;  // what it does for us: "writes the ISO image"
};

struct ExternalToolRun {
    bool succeeded = false;  // it exited with status 0
    std::string how;         // how it ended otherwise: "exit status 1", "signal 9"
    std::string output;      // its standard output and error, interleaved
};

// Runs argv (argv[0] is searched in PATH) and waits for it. Its standard input is `input`
// through a pipe (at most kExternalToolInputLimit bytes, all in the pipe before it starts),
// else /dev/null. Throws Error when it cannot be started: "<argv[0]> is not installed (Debian
// package <package>); it <purpose>" when missing; throws Interruption (interruption.h) when the
// command is interrupted meanwhile, after stopping the tool.
ExternalToolRun RunExternalTool(const std::vector<std::string>& argv, const ExternalTool& tool,
                                const std::optional<std::string>& input = std::nullopt);

inline constexpr std::size_t kExternalToolInputLimit = 4096;

// The end of a tool's output, for an error message: its last `limit` bytes, trailing blanks
// and line ends removed.
std::string OutputEnding(const std::string& output, std::size_t limit = 600);

}  // namespace autorun
