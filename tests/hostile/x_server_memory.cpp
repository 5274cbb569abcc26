#include "x_server_memory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace autorun::hostile {

long XServerResidentKiB() {
    const char* pid = std::getenv("AUTORUN_XVFB_PID");
    if (pid == nullptr) return -1;
    std::ifstream in(std::string("/proc/") + pid + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

}  // namespace autorun::hostile
