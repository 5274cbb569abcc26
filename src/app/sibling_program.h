#pragma once
// Running a helper program of autorun-disc: beside it in a build tree, in <prefix>/lib/autorun-disc
// when installed.
#include <string>
#include <vector>

namespace autorun {

// Replaces this process with the program `name` from this program's own folder, with the
// arguments. Returns only when it cannot be started, with the reason.
std::string ExecSibling(const std::string& name, const std::vector<std::string>& arguments);

struct SiblingResult {
    int status = -1;      // the exit status; -1 when it did not start or did not exit
    std::string out;      // its standard output
    std::string failure;  // why it did not start ("cannot start PROGRAM: REASON"), else empty
};

// Runs the program `name` from this program's own folder with the arguments, in
// `workingDirectory` (UTF-8; empty: ours), and waits for it; its standard error goes to ours.
SiblingResult RunSibling(const std::string& name, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory = std::string());

}  // namespace autorun
