#pragma once
// The archive's file on disk: an open descriptor, its size and its name for messages. All
// reads are positioned (pread), exact, and fail with an Error that names the file.
#include <cstddef>
#include <cstdint>
#include <string>

namespace autorun {

class ZipArchiveFile {
public:
    // Opens `path` for reading. Returns false, with nothing open, when no file exists there or
    // the path names a directory. Other failures (permissions, a special file) throw.
    bool Open(const std::string& path);
    void Close();

    ZipArchiveFile() = default;
    ~ZipArchiveFile();
    ZipArchiveFile(const ZipArchiveFile&) = delete;
    ZipArchiveFile& operator=(const ZipArchiveFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    std::uint64_t Size() const { return size_; }

    // Reads exactly `size` bytes at `offset`; throws when they are not all in the file.
    void ReadAt(std::uint64_t offset, void* destination, std::size_t size) const;

    // An Error whose message starts with the archive's file name.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string name_;
};

}  // namespace autorun
