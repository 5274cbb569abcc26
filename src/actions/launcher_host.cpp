/*
 * Starts a program, waits for its end and traces both moments, turning a failed start into an
 * outcome that the caller can show.
 */
#include "actions/launcher_host.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "platform/trace.h"

namespace autorun {

LaunchOutcome LauncherHost::Launch(const std::string& commandLine, LaunchMode mode, CodePage cp) {
    StartResult start = StartProcess(commandLine, mode, cp);
    // The words as they were handed to the program: the file system's text.
    std::vector<std::string> argv;
    for (const std::string& word : start.argv) argv.push_back(FileSystemTextToUtf8(word));
    Trace::Event("launch", {{"mode", std::string(mode == LaunchMode::Console ? "console" : "normal")},
                            {"command", AnsiToUtf8(commandLine, cp)},
                            {"argv", argv}});
    // Only a started program has a child to wait for; the wait also releases it. The end event
    // comes after it, so it marks the program's end and not its start.
    if (start.started) wait_(start.child);
    Trace::Event("launch-end", {{"outcome", std::string(start.started ? "started" : "not-started")},
                                {"error", std::int64_t{start.error}}});
    return LaunchOutcome{start.started, start.error};
}

}  // namespace autorun
