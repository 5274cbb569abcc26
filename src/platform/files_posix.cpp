#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace autorun {

std::string ToFileSystemText(std::string_view ansi, CodePage cp) {
    return cp == kCodePageUtf8 ? std::string(ansi) : Utf16ToAnsi(AnsiToUtf16(ansi, cp), kCodePageUtf8);
}

std::string FromFileSystemText(std::string_view name, CodePage cp) {
    return cp == kCodePageUtf8 ? std::string(name) : Utf16ToAnsi(AnsiToUtf16(name, kCodePageUtf8), cp);
}

std::string FileSystemTextToUtf8(std::string_view name) { return AnsiToUtf8(name, kCodePageUtf8); }

namespace {

// $PWD when it is an absolute name of the current directory (as a shell keeps it, and as the
// launcher sets it when it enters its medium through a link), else nothing.
std::optional<std::string> LogicalCurrentDirectory() {
    const char* pwd = std::getenv("PWD");
    struct stat named {
    }, current{};
    if (pwd == nullptr || pwd[0] != '/' || stat(pwd, &named) != 0 || stat(".", &current) != 0) return std::nullopt;
    if (named.st_dev != current.st_dev || named.st_ino != current.st_ino) return std::nullopt;
    return std::string(pwd);
}

}  // namespace

std::string ReturnCurrentDirectory(CodePage cp) {
    std::string directory;
    if (auto logical = LogicalCurrentDirectory()) {
        directory = std::move(*logical);
    } else {
        std::vector<char> buffer(4096);
        while (getcwd(buffer.data(), buffer.size()) == nullptr) {
            if (errno != ERANGE) return std::string();
            buffer.resize(buffer.size() * 2);
        }
        directory = buffer.data();
    }
    if (!directory.empty() && directory.back() == '/') directory.pop_back();
    return FromFileSystemText(directory, cp);
}

std::string ToFileSystemPath(std::string_view path, CodePage cp) {
    std::string result = ToFileSystemText(path, cp);
    for (char& c : result) {
        if (c == '\\') c = '/';
    }
    return result;
}

bool IsFilePresent(std::string_view path, CodePage cp) {
    if (path.empty()) return false;
    struct stat info {};
    return stat(ToFileSystemPath(path, cp).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads up to `size` bytes; the count read (less only at the end of the file), or -1.
ssize_t ReadUpTo(int fd, char* destination, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, destination + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& fileSystemPath) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const FileDescriptor file(open(fileSystemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.get() < 0 || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ReadUpTo(file.get(), chunk, sizeof chunk);
        if (n < 0) return std::nullopt;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < sizeof chunk) return bytes;
    }
}

std::optional<FilePrefix> ReadFilePrefix(const std::string& fileSystemPath, std::size_t limit) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const FileDescriptor file(open(fileSystemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.get() < 0 || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // The size is only a hint (a file may grow or shrink meanwhile): one byte past the limit
    // tells whether anything is left out.
    const auto expected = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    FilePrefix prefix;
    prefix.bytes.resize(std::min(expected, limit) + 1);
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = ReadUpTo(file.get(), prefix.bytes.data() + got, prefix.bytes.size() - got);
        if (n < 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
        if (got < prefix.bytes.size() || got > limit) break;
        prefix.bytes.resize(std::min(2 * prefix.bytes.size(), limit + 1));
    }
    prefix.whole = got <= limit;
    prefix.bytes.resize(std::min(got, limit));
    return prefix;
}

}  // namespace autorun
