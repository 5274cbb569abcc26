#include "app/sibling_program_posix.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace autorun {

std::string ExecSibling(const std::string& name, const std::vector<std::string>& arguments) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "cannot find this program's folder: " + ec.message();
    const std::string program = (self.parent_path() / name).string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    return "cannot start " + program + ": " + std::strerror(errno);
}

}  // namespace autorun
