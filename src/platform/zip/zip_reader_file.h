#pragma once
// The archive's file on disk: an open descriptor, its size and its name for messages. All
// reads are positioned (pread), exact, and fail with an Error that names the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

    // Reads exactly `size` bytes at `offset`; throws when they are not all in the file. Served
    // from the read-ahead when it holds them all.
    void ReadAt(std::uint64_t offset, void* destination, std::size_t size) const;

    // Reads what the caller is about to read in pieces (a local header with its entry's data,
    // the directory in the file's tail) in one read and keeps it until DropReadAhead, Close or
    // the next ReadAhead: on a disc every read may cost a seek. The range is cut at the end of
    // the file; one longer than kMaxReadAhead, or starting past the end, is not read ahead.
    void ReadAhead(std::uint64_t offset, std::uint64_t size) const;
    void DropReadAhead() const;
    static constexpr std::uint64_t kMaxReadAhead = 4u << 20;

    // An Error whose message starts with the archive's file name.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    void ReadFromDisk(std::uint64_t offset, void* destination, std::size_t size) const;

    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string name_;
    mutable std::vector<unsigned char> readAhead_;
    mutable std::uint64_t readAheadOffset_ = 0;
};

}  // namespace autorun
