// The archive's file on Windows, through the C runtime's descriptors (binary mode); a
// positioned read is a seek and a read, as nothing else shares the descriptor. autorun.exe
// names files in the ANSI code page; autorun-disc.exe, built with AUTORUN_UTF8_FILE_NAMES, in
// UTF-8 (see files_tool_win.cpp).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "platform/error.h"
#include "platform/zip/zip_reader_file.h"
#ifdef AUTORUN_UTF8_FILE_NAMES
#include "platform/wide_path_win.h"
#endif

namespace autorun {

namespace {

std::string BaseName(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

int OpenForReading(const std::string& path) {
#ifdef AUTORUN_UTF8_FILE_NAMES
    return ::_wopen(WidePath(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
    return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#endif
}

int Examine(const std::string& path, struct _stati64* info) {
#ifdef AUTORUN_UTF8_FILE_NAMES
    return ::_wstati64(WidePath(path).c_str(), info);
#else
    return ::_stati64(path.c_str(), info);
#endif
}

}  // namespace

ZipArchiveFile::~ZipArchiveFile() { Close(); }

bool ZipArchiveFile::Open(const std::string& path) {
    Close();
    name_ = BaseName(path);
    const int fd = OpenForReading(path);
    if (fd < 0) {
        const int error = errno;
        // A directory is refused with EACCES; it counts as no archive, as a missing file does.
        struct _stati64 info {};
        if (error == ENOENT || (Examine(path, &info) == 0 && (info.st_mode & _S_IFDIR) != 0)) return false;
        Fail(std::string("cannot be opened: ") + std::strerror(error));
    }
    struct _stati64 info {};
    if (::_fstati64(fd, &info) != 0) {
        const int error = errno;
        ::_close(fd);
        Fail(std::string("cannot be examined: ") + std::strerror(error));
    }
    if ((info.st_mode & _S_IFREG) == 0) {
        ::_close(fd);
        Fail("is not a regular file");
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
    return true;
}

void ZipArchiveFile::Close() {
    if (fd_ >= 0) ::_close(fd_);
    fd_ = -1;
    size_ = 0;
    DropReadAhead();
    ReleaseHeld();
}

void ZipArchiveFile::ReadFromDisk(std::uint64_t offset, void* destination, std::size_t size) const {
    auto* out = static_cast<unsigned char*>(destination);
    std::size_t done = 0;
    while (done < size) {
        const std::uint64_t position = offset + done;
        if (position > static_cast<std::uint64_t>(INT64_MAX)) Fail("read beyond the end of the file");
        if (::_lseeki64(fd_, static_cast<__int64>(position), SEEK_SET) < 0) {
            Fail(std::string("seek error: ") + std::strerror(errno));
        }
        const std::size_t chunk = std::min<std::size_t>(size - done, 1u << 30);
        const int got = ::_read(fd_, out + done, static_cast<unsigned>(chunk));
        if (got < 0) Fail(std::string("read error: ") + std::strerror(errno));
        if (got == 0) Fail("the file ended early (was it changed while being read?)");
        done += static_cast<std::size_t>(got);
    }
}

void ZipArchiveFile::Fail(const std::string& what) const { throw Error(name_ + ": " + what); }

}  // namespace autorun
