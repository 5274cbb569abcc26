/*
 * Creates files under names that must be free, fills them through a buffered std::ostream over a
 * POSIX descriptor, and builds whole-file writes, replacement and copying on that, next to helpers
 * for partial folders and renames. A NewFile owns an Open, whose stream passes bytes to a
 * FileOutput, which drains to write(). Failures are thrown as Error and reach the caller even from
 * inside a stream call. Finish has to come last, because destruction closes the descriptor but
 * drops whatever is still buffered.
 */
#include "authoring/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <streambuf>
#include <vector>

#include "authoring/interruption.h"
#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::size_t kBufferBytes = 64u << 10;
constexpr std::size_t kCopyPiece = 1u << 20;
constexpr int kNameAttempts = 100;

std::string Reason() { return std::strerror(errno); }

// "dir/.NAME.partial-" for `target` "dir/NAME".
std::string PartialStem(const std::string& target) {
    const std::filesystem::path path(target);
    // A bare name has an empty parent path, so "disc.zip" becomes "./.disc.zip.partial-".
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    return (folder / ("." + path.filename().string() + ".partial-")).string();
}

std::string RandomEnding() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string ending;
    // sizeof counts the closing NUL, so one is taken off and the index stays within the 62
    // characters.
    for (int i = 0; i < 6; ++i) ending += kLetters[random() % (sizeof kLetters - 1)];
    return ending;
}

// O_EXCL makes open fail with EEXIST when the name exists in any form, a dangling link included.
// On failure the result is negative and errno is left for the caller to read. The umask still
// takes bits off `mode`.
int CreateExclusively(const std::string& path, unsigned mode) {
    int fd;
    do {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// An output buffer over a file descriptor, able to seek (the ZIP writer goes back to a header).
class FileOutput : public std::streambuf {
public:
    FileOutput(int fd, std::string path) : fd_(fd), path_(std::move(path)), buffer_(kBufferBytes) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~FileOutput() override { Close(); }

    // Drains while the descriptor is still owned, so a throw there leaves it for the destructor to
    // close. It then gives up fd_ before close(), so that a failed close is not followed by a
    // second one on the same number.
    void Finish() {
        Drain();
        const int fd = fd_;
        fd_ = -1;
        // After EINTR, Linux has already released the descriptor; closing again could hit a number
        // reused elsewhere.
        if (close(fd) != 0 && errno != EINTR) throw Error("cannot write " + path_ + ": " + Reason());
    }
    // Does not drain: bytes still in the buffer are lost. After Finish it does nothing, since fd_
    // is -1.
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    const std::string& Path() const { return path_; }
    void SetMode(unsigned mode) {
        if (fchmod(fd_, static_cast<mode_t>(mode)) != 0) throw Error("cannot write " + path_ + ": " + Reason());
    }

protected:
    // Runs when the put area is full. Drain empties it first, so there is room for `c`; an eof
    // argument only drains. not_eof keeps the result from looking like a failure.
    int_type overflow(int_type c) override {
        Drain();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        // Pieces under 64 KiB are gathered in the buffer. Larger ones, such as the full 1 MiB
        // reads of CopyToNewFile, go straight to write(), after a drain that keeps the bytes in
        // order.
        if (static_cast<std::size_t>(count) < buffer_.size()) return std::streambuf::xsputn(bytes, count);
        Drain();
        WriteAll(bytes, static_cast<std::size_t>(count));
        return count;
    }
    int sync() override {
        Drain();
        return 0;
    }
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override {
        // Pending bytes belong at the old position, so they go out before the offset moves. This
        // also makes tellp right: with 100 bytes buffered in a new file, the drain moves the
        // offset to 100, and that is returned.
        Drain();
        const int whence = direction == std::ios_base::beg   ? SEEK_SET
                           : direction == std::ios_base::cur ? SEEK_CUR
                                                             : SEEK_END;
        const off_t at = lseek(fd_, static_cast<off_t>(offset), whence);
        if (at < 0) throw Error("cannot write " + path_ + ": " + Reason());
        return pos_type(static_cast<off_type>(at));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }

private:
    void Drain() {
        const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
        // Only the pointers are reset; the bytes stay in place for WriteAll. Resetting first means
        // that a throw from WriteAll does not leave the same bytes pending for a second attempt.
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        WriteAll(buffer_.data(), pending);
    }
    void WriteAll(const char* bytes, std::size_t count) {
        while (count > 0) {
            // Inside the loop, so that it also runs after a write that a signal cut short with
            // EINTR.
            ThrowIfInterrupted();
            const ssize_t wrote = write(fd_, bytes, count);
            if (wrote < 0 && errno == EINTR) continue;
            // Zero bytes written would otherwise loop forever; errno says nothing in that case,
            // hence the fixed text.
            if (wrote <= 0) throw Error("cannot write " + path_ + ": " + (wrote < 0 ? Reason() : "nothing written"));
            bytes += wrote;
            count -= static_cast<std::size_t>(wrote);
        }
    }

    int fd_;
    std::string path_;
    std::vector<char> buffer_;
};

}  // namespace

struct NewFile::Open {
    // With badbit in the exception mask the stream rethrows an Error from FileOutput; without it
    // the stream would swallow the exception and just set its state. `output` is declared first so
    // that it outlives the stream that points to it.
    Open(int fd, const std::string& path) : output(fd, path), stream(&output) { stream.exceptions(std::ios::badbit); }
    FileOutput output;
    std::ostream stream;
};

NewFile::NewFile(std::unique_ptr<Open> open) : open_(std::move(open)) {}

NewFile::NewFile(const std::string& path, unsigned mode) {
    const int fd = CreateExclusively(path, mode);
    if (fd < 0) {
        throw Error("cannot create " + path + ": " + (errno == EEXIST ? "something is already there" : Reason()));
    }
    open_ = std::make_unique<Open>(fd, path);
}

// Only EEXIST leads to another name; any other error ends the search at once. The file shares the
// target's folder, so a later rename stays within one file system. Destruction does not remove it:
// the caller renames or unlinks it.
NewFile NewFile::Beside(const std::string& target, unsigned mode) {
    const std::string stem = PartialStem(target);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = stem + RandomEnding();
        const int fd = CreateExclusively(path, mode);
        if (fd >= 0) return NewFile(std::make_unique<Open>(fd, path));
        if (errno != EEXIST) throw Error("cannot create a file beside " + target + ": " + Reason());
    }
    throw Error("cannot create a file beside " + target + ": every name tried is taken");
}

// Defaulted here, where Open is a complete type, as unique_ptr needs in order to delete it.
NewFile::~NewFile() = default;
NewFile::NewFile(NewFile&& other) noexcept = default;

std::ostream& NewFile::Stream() { return open_->stream; }

void NewFile::Finish() { open_->output.Finish(); }

void NewFile::SetMode(unsigned mode) { open_->output.SetMode(mode); }

const std::string& NewFile::Path() const { return open_->output.Path(); }

void WriteNewFile(const std::string& path, std::string_view bytes, unsigned mode) {
    NewFile file(path, mode);
    // open() applied the umask; fchmod does not, so the file gets exactly `mode` before any byte
    // is written.
    file.SetMode(mode);
    file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.Finish();
}

// Writes a partial file in the same folder and renames it over `path`, so a reader finds either
// the old contents or the complete new ones. Finish comes before the rename so that a failed write
// leaves the old file alone. The mode passes through open() only and is narrowed by the umask.
void OverwriteFile(const std::string& path, std::string_view bytes, unsigned mode) {
    NewFile file = NewFile::Beside(path, mode);
    try {
        file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.Finish();
        if (rename(file.Path().c_str(), path.c_str()) != 0) throw Error("cannot write " + path + ": " + Reason());
    } catch (...) {
        unlink(file.Path().c_str());
        throw;
    }
}

void CopyToNewFile(const std::string& source, const std::string& target) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, so the fstat check
    // below can refuse it. O_NOFOLLOW fails on a source that is itself a link.
    const int in = open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) throw Error("cannot read " + source + ": " + Reason());
    struct InputCloser {
        int fd;
        ~InputCloser() { close(fd); }
    } closer{in};
    struct stat status {};
    if (fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) throw Error("cannot copy " + source + ": not a file");
    // Starts as owner-only, then takes the source's permission bits; the mask 07777 drops the file
    // type and keeps set-id and sticky bits.
    NewFile file(target, 0600);
    file.SetMode(status.st_mode & 07777);
    std::vector<char> piece(kCopyPiece);
    for (;;) {
        const ssize_t got = read(in, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw Error("cannot read " + source + ": " + Reason());
        if (got == 0) break;
        file.Stream().write(piece.data(), got);
    }
    file.Finish();
}

std::string MakeFolderBeside(const std::string& target) {
    std::string name = PartialStem(target) + "XXXXXX";
    // mkdtemp replaces the X's inside the string itself and makes the folder with mode 0700.
    if (mkdtemp(name.data()) == nullptr) throw Error("cannot create a folder beside " + target + ": " + Reason());
    return name;
}

void SetUsualFolderMode(const std::string& folder) {
    // The umask can be read only by setting it. With a mask of 022 the folder ends up 0755.
    const mode_t mask = umask(077);  // read back at once: the tool sets no umask of its own
    umask(mask);
    if (chmod(folder.c_str(), 0777 & ~mask) != 0) throw Error("cannot write " + folder + ": " + Reason());
}

std::string MakeTemporaryFolder(const std::string& prefix) {
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string folder = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
    std::string name = folder + "/" + prefix + "-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) throw Error("cannot create a folder in " + folder + ": " + Reason());
    return name;
}

// Returns true when moved and false when `to` is taken; anything else throws. EINVAL and ENOSYS
// mean the no-replace flag is not supported, and lead to the check below.
bool RenameUnlessTaken(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) throw Error("cannot rename " + from + " to " + to + ": " + Reason());
    // A file system without the no-replace rename: look first (a narrow window remains).
    struct stat status {};
    // lstat rather than stat, so that a dangling link also counts as a taken name.
    if (lstat(to.c_str(), &status) == 0) return false;
    if (rename(from.c_str(), to.c_str()) != 0) throw Error("cannot rename " + from + " to " + to + ": " + Reason());
    return true;
}

}  // namespace autorun
