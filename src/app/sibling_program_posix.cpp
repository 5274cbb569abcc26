/*
 * Finds a helper through this program's own path and either becomes it or runs it as a child and
 * collects its output. Both ways end in Exec, which returns only when the start failed.
 */
#include "app/sibling_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "authoring/portable_launcher.h"

namespace autorun {

namespace {

std::string SiblingPath(const std::string& name) {
    std::error_code ec;
    // The link names the running executable whatever the current folder or argv[0] says.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : CompanionFile(self.string(), name, name);
}

// Replaces the process with the program; returns the reason when it cannot.
std::string Exec(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty()) return "cannot find this program's folder";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    return "cannot start " + program + ": " + std::strerror(errno);
}

}  // namespace

std::string ExecSibling(const std::string& name, const std::vector<std::string>& arguments) {
    return Exec(SiblingPath(name), arguments);
}

SiblingResult RunSibling(const std::string& name, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory) {
    SiblingResult result;
    const std::string program = SiblingPath(name);
    int fds[2];
    if (program.empty()) {
        result.failure = "cannot start " + name + ": cannot find this program's folder";
        return result;
    }
    // Checked before the fork, because a failure in the child shows only as status 127.
    if (access(program.c_str(), X_OK) != 0 || pipe(fds) != 0) {
        result.failure = "cannot start " + program + ": " + std::strerror(errno);
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        // Exec comes back only on failure; its text is dropped and the child ends below.
        if (workingDirectory.empty() || chdir(workingDirectory.c_str()) == 0) Exec(program, arguments);
        _exit(127);
    }
    // While we hold a write end, the read loop would never see the end of the output.
    close(fds[1]);
    char buffer[4096];
    // The pipe is emptied before waiting, since a helper with more output than the pipe holds
    // would block and never exit.
    for (ssize_t n; pid > 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        result.out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // A helper ended by a signal did not exit, so its status stays -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

}  // namespace autorun
