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
    // from the held range or the read-ahead when either holds them all.
    void ReadAt(std::uint64_t offset, void* destination, std::size_t size) const;

    // Reads what the caller is about to read in pieces (a local header with its entry's data,
    // the directory in the file's tail) in one read and keeps it until DropReadAhead, Close or
    // the next ReadAhead: on a disc every read may cost a seek. The range is cut at the end of
    // the file; one longer than kMaxReadAhead, or starting past the end, is not read ahead.
    // A range the held range already covers is not read again.
    void ReadAhead(std::uint64_t offset, std::uint64_t size) const;
    void DropReadAhead() const;
    static constexpr std::uint64_t kMaxReadAhead = 4u << 20;

    // As ReadAhead, for a range that serves several reads to come (the entries a start needs,
    // which lie near one another): kept until ReleaseHeld, Close or the next Hold, whatever
    // read-aheads come and go meanwhile. Cut at the end of the file; one longer than
    // kMaxReadAhead, or starting past the end, is not held.
    void Hold(std::uint64_t offset, std::uint64_t size) const;
    void ReleaseHeld() const;

    // An Error whose message starts with the archive's file name.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    void ReadFromDisk(std::uint64_t offset, void* destination, std::size_t size) const;

    struct Range {
        std::vector<unsigned char> bytes;
        std::uint64_t offset = 0;
        bool Covers(std::uint64_t from, std::uint64_t size) const;
        void Clear();
    };
    // Reads [offset, offset + size), cut at the end of the file, into `range`; false (the
    // range cleared) when it is too long or starts past the end.
    bool Fill(Range& range, std::uint64_t offset, std::uint64_t size) const;

    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string name_;
    mutable Range readAhead_;
    mutable Range held_;
};

}  // namespace autorun
