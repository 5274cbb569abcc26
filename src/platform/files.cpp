/*
 * Reads files and the current directory through POSIX calls, reporting failure by an empty result
 * instead of an exception.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace autorun {

std::string ReturnCurrentDirectory() {
    std::vector<char> buffer(4096);
    // ERANGE means the buffer is too small, so it doubles, 4096 to 8192 and on; any other error
    // gives the empty text.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    std::string directory(buffer.data());
    // The root "/" becomes the empty text here.
    if (!directory.empty() && directory.back() == '/') directory.pop_back();
    return directory;
}

std::string ToFileSystemPath(std::string_view path) {
    std::string result(path);
    for (char& c : result) {
        if (c == '\\') c = '/';
    }
    return result;
}

bool IsFilePresent(std::string_view path) {
    if (path.empty()) return false;
    struct stat info {};
    return stat(ToFileSystemPath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::optional<std::string> ReadFileBytes(const std::string& fileSystemPath) {
    const int fd = open(fileSystemPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        // A read interrupted by a signal is repeated; any other error discards the bytes gathered
        // so far. An empty file gives an empty string, not nullopt.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    close(fd);
    return bytes;
}

}  // namespace autorun
