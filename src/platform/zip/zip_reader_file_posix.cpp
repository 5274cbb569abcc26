/*
 * Opens, reads and closes the archive through POSIX descriptors. Open accepts regular files and
 * sets the descriptor and size last, so a refused path leaves the object closed. ReadFromDisk then
 * repeats pread until the whole request is met or throws.
 */
#include "platform/zip/zip_reader_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"

namespace autorun {
namespace {

std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ZipArchiveFile::~ZipArchiveFile() { Close(); }

bool ZipArchiveFile::Open(const std::string& path) {
    Close();
    // Set before anything can fail, since Fail puts it in front of each message.
    name_ = BaseName(path);
    // O_NONBLOCK keeps a FIFO at the path from blocking the open; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int error = errno;
        if (error == ENOENT || error == ENOTDIR || error == EISDIR) return false;
        Fail(std::string("cannot be opened: ") + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first, because close may change errno.
        int error = errno;
        ::close(fd);
        Fail(std::string("cannot be examined: ") + std::strerror(error));
    }
    // Opening a directory read-only succeeds on POSIX systems, so it is recognised here.
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        Fail("is not a regular file");
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
    return true;
}

void ZipArchiveFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
    // Both ranges hold bytes of the file being closed; if kept, they would answer reads of the
    // next one opened.
    DropReadAhead();
    ReleaseHeld();
}

void ZipArchiveFile::ReadFromDisk(std::uint64_t offset, void* destination, std::size_t size) const {
    auto* out = static_cast<unsigned char*>(destination);
    std::size_t done = 0;
    while (done < size) {
        std::uint64_t position = offset + done;
        if (position > static_cast<std::uint64_t>(INT64_MAX)) Fail("read beyond the end of the file");
        // pread may return fewer bytes than asked, so the loop continues from where it stopped.
        ssize_t got = ::pread(fd_, out + done, size - done, static_cast<off_t>(position));
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(std::string("read error: ") + std::strerror(errno));
        }
        // Zero means end of file; without this the loop would never finish.
        if (got == 0) Fail("the file ended early (was it changed while being read?)");
        done += static_cast<std::size_t>(got);
    }
}

void ZipArchiveFile::Fail(const std::string& what) const { throw Error(name_ + ": " + what); }

}  // namespace autorun
