/*
 * Reads the X server's memory and processor use from /proc, opening the file afresh on each call.
 * An unset AUTORUN_XVFB_PID or an unreadable file ends in -1.
 */
#include "x_server_memory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace autorun::hostile {

namespace {

// A file of the tests' own X server in /proc; a stream that reads nothing when there is none.
std::ifstream XServerProcFile(const char* name) {
    const char* pid = std::getenv("AUTORUN_XVFB_PID");
    if (pid == nullptr) return std::ifstream();
    return std::ifstream(std::string("/proc/") + pid + "/" + name);
}

}  // namespace

long XServerResidentKiB() {
    std::ifstream in = XServerProcFile("status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

double XServerProcessorSeconds() {
    std::ifstream in = XServerProcFile("stat");
    std::string stat;
    std::getline(in, stat);
    // The process name stands in brackets and may itself hold spaces or ')', so fields are counted
    // from the last bracket.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return -1;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    // Fields 3 to 13 are eleven words; the next two are the user and system ticks.
    for (int field = 3; field <= 13; ++field) fields >> skipped;  // state .. cmajflt
    unsigned long long userTicks = 0, systemTicks = 0;
    if (!(fields >> userTicks >> systemTicks)) return -1;
    return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace autorun::hostile
