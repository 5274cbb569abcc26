// The tool's new files on Windows, through the wide file functions. Windows keeps no permission
// bits: the modes asked for are left to the folder's inherited access rules (a file or folder
// made in the user's own folders is theirs alone already), and SetMode sets nothing.
#include "authoring/new_file.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <streambuf>
#include <vector>

#include "authoring/interruption.h"
#include "platform/wide_path_win.h"
#include "platform/error.h"
#include "platform/owned_handle_win.h"

namespace autorun {

namespace {

constexpr std::size_t kBufferBytes = 64u << 10;
constexpr DWORD kCopyPiece = 1u << 20;
constexpr int kNameAttempts = 100;

// Describes the calling thread's last error, so it must be reached before another Windows call
// replaces that value.
std::string Reason() { return SystemMessage(GetLastError()); }

// Creating a file reports a used name with the first code, creating a folder or moving with the
// second.
bool Taken(DWORD error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

// "dir/.NAME.partial-" for `target` "dir/NAME" (either slash).
std::string PartialStem(const std::string& target) {
    // For "D:\out/disc.zip" the last separator is the forward slash, which gives
    // "D:\out\.disc.zip.partial-". A name without a separator is placed in ".".
    const std::size_t slash = target.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "\\." + name + ".partial-";
}

std::string RandomEnding() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string ending;
    // The minus one leaves out the closing NUL, which must not end up in a file name.
    for (int i = 0; i < 6; ++i) ending += kLetters[random() % (sizeof kLetters - 1)];
    return ending;
}

// A new file, never one that is there already (a link included: nothing is followed). It may be
// removed while it is open, as on POSIX: a failed or stopped writer removes its partial file
// before the handle is closed, and the name goes once it is.
HANDLE CreateExclusively(const std::string& path) {
    // FILE_SHARE_WRITE is left out, so nobody else can open the file for writing while this handle
    // is open. Failure gives INVALID_HANDLE_VALUE, not null, with the cause in the last error.
    return CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                       nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// An output buffer over a file handle, able to seek (the ZIP writer goes back to a header).
class FileOutput : public std::streambuf {
public:
    FileOutput(HANDLE file, std::string path) : file_(file), path_(std::move(path)), buffer_(kBufferBytes) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~FileOutput() override { Close(); }

    // The only path that both drains the buffer and reports a failed close. file_ is cleared
    // before CloseHandle so that the destructor does not close the same handle again; if the drain
    // throws, the handle is still owned and the destructor closes it.
    void Finish() {
        Drain();
        const HANDLE file = file_;
        file_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(file)) throw Error("cannot write " + path_ + ": " + Reason());
    }
    // Closes without draining, which is what an abandoned file gets. Clearing file_ makes a
    // repeated call harmless.
    void Close() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }
    const std::string& Path() const { return path_; }

protected:
    int_type overflow(int_type c) override {
        // Makes room before the character is stored; when `c` is eof, the drain is the whole
        // effect.
        Drain();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        // A piece that would fill the buffer or more bypasses it. The drain comes first because
        // the buffered bytes precede this piece in the file.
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
        // Buffered bytes must land at the old position before the pointer moves, and a query for
        // the current position has to count them.
        Drain();
        const DWORD method = direction == std::ios_base::beg   ? FILE_BEGIN
                             : direction == std::ios_base::cur ? FILE_CURRENT
                                                               : FILE_END;
        LARGE_INTEGER distance{}, at{};
        distance.QuadPart = static_cast<LONGLONG>(offset);
        // The new position comes back through `at` as a 64-bit value, so positions past 4 GiB are
        // reported correctly.
        if (!SetFilePointerEx(file_, distance, &at, method)) throw Error("cannot write " + path_ + ": " + Reason());
        return pos_type(static_cast<off_type>(at.QuadPart));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }

private:
    // Resets the put area before writing, so that bytes whose write failed are not sent again by a
    // later drain. The data itself stays in buffer_ until WriteAll has read it.
    void Drain() {
        const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        WriteAll(buffer_.data(), pending);
    }
    void WriteAll(const char* bytes, std::size_t count) {
        while (count > 0) {
            ThrowIfInterrupted();
            // WriteFile takes a 32-bit count, while size_t can be larger. A block of 2.5 GiB goes
            // out as 1, 1 and 0.5 GiB, with the interruption check before each piece.
            const DWORD piece = count > (1u << 30) ? (1u << 30) : static_cast<DWORD>(count);
            DWORD wrote = 0;
            if (!WriteFile(file_, bytes, piece, &wrote, nullptr))
                throw Error("cannot write " + path_ + ": " + Reason());
            // A successful call that wrote nothing would repeat without end.
            if (wrote == 0) throw Error("cannot write " + path_ + ": nothing written");
            bytes += wrote;
            count -= wrote;
        }
    }

    HANDLE file_;
    std::string path_;
    std::vector<char> buffer_;
};

// A new folder named `stem` and six random letters; its name.
std::string NewFolder(const std::string& stem, const std::string& what) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = stem + RandomEnding();
        if (CreateDirectoryW(WidePath(name).c_str(), nullptr)) return name;
        if (!Taken(GetLastError())) throw Error("cannot create a folder " + what + ": " + Reason());
    }
    throw Error("cannot create a folder " + what + ": every name tried is taken");
}

}  // namespace

struct NewFile::Open {
    Open(HANDLE file, const std::string& path) : output(file, path), stream(&output) {
        // Lets an Error thrown in FileOutput pass through the stream's write to the caller instead
        // of turning into a silent state bit.
        stream.exceptions(std::ios::badbit);
    }
    FileOutput output;
    std::ostream stream;
};

NewFile::NewFile(std::unique_ptr<Open> open) : open_(std::move(open)) {}

NewFile::NewFile(const std::string& path, unsigned) {
    const HANDLE file = CreateExclusively(path);
    if (file == INVALID_HANDLE_VALUE) {
        throw Error("cannot create " + path + ": " + (Taken(GetLastError()) ? "something is already there" : Reason()));
    }
    open_ = std::make_unique<Open>(file, path);
}

// Tries random endings until a name is free, and stops at once on an error such as a missing
// folder, which no other name would cure. The file stays on disk when the NewFile is destroyed, so
// the caller has to move or delete it.
NewFile NewFile::Beside(const std::string& target, unsigned) {
    const std::string stem = PartialStem(target);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = stem + RandomEnding();
        const HANDLE file = CreateExclusively(path);
        if (file != INVALID_HANDLE_VALUE) return NewFile(std::make_unique<Open>(file, path));
        if (!Taken(GetLastError())) throw Error("cannot create a file beside " + target + ": " + Reason());
    }
    throw Error("cannot create a file beside " + target + ": every name tried is taken");
}

// Open is complete only from its definition above, and destroying the unique_ptr needs the
// complete type.
NewFile::~NewFile() = default;
NewFile::NewFile(NewFile&& other) noexcept = default;

std::ostream& NewFile::Stream() { return open_->stream; }

void NewFile::Finish() { open_->output.Finish(); }

void NewFile::SetMode(unsigned) {}

const std::string& NewFile::Path() const { return open_->output.Path(); }

void WriteNewFile(const std::string& path, std::string_view bytes, unsigned mode) {
    NewFile file(path, mode);
    file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.Finish();
}

// The new contents go to a partial file beside `path` and replace it only after Finish has written
// and closed them, so a failed write leaves the old file as it was. Both names are in one folder,
// so the move never has to cross volumes.
void OverwriteFile(const std::string& path, std::string_view bytes, unsigned mode) {
    NewFile file = NewFile::Beside(path, mode);
    try {
        file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.Finish();
        if (!MoveFileExW(WidePath(file.Path()).c_str(), WidePath(path).c_str(), MOVEFILE_REPLACE_EXISTING)) {
            throw Error("cannot write " + path + ": " + Reason());
        }
    } catch (...) {
        // After a failed write the handle is still open; sharing for deletion lets this call
        // succeed, and the name disappears when `file` is destroyed as the exception leaves the
        // function.
        DeleteFileW(WidePath(file.Path()).c_str());
        throw;
    }
}

void CopyToNewFile(const std::string& source, const std::string& target) {
    // Sharing only for reading means the source cannot be changed during the copy, and that the
    // open fails if another process already has it open for writing. A link is opened as itself,
    // so the attribute check below can see it.
    const OwnedHandle in{CreateFileW(WidePath(source).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    if (!in.Valid()) throw Error("cannot read " + source + ": " + Reason());
    BY_HANDLE_FILE_INFORMATION facts{};
    // The order matters: pipes and consoles are ruled out first, and `facts` is examined only once
    // it has been filled.
    if (GetFileType(in.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(in.get(), &facts) ||
        (facts.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        throw Error("cannot copy " + source + ": not a file");
    }
    NewFile file(target, 0600);
    std::vector<char> piece(kCopyPiece);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in.get(), piece.data(), kCopyPiece, &got, nullptr))
            throw Error("cannot read " + source + ": " + Reason());
        // For a disk file, success with zero bytes read marks the end.
        if (got == 0) break;
        file.Stream().write(piece.data(), got);
    }
    file.Finish();
}

std::string MakeFolderBeside(const std::string& target) { return NewFolder(PartialStem(target), "beside " + target); }

void SetUsualFolderMode(const std::string&) {}

std::string MakeTemporaryFolder(const std::string& prefix) {
    wchar_t buffer[MAX_PATH + 2] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 2, buffer);
    // On success the length leaves out the terminator; when the buffer is too small it is the size
    // needed. The buffer holds MAX_PATH + 2 characters, so MAX_PATH + 1 is the longest path that
    // fits with its terminator.
    if (length == 0 || length > MAX_PATH + 1) throw Error("cannot find the folder for temporary files: " + Reason());
    // The path ends in a backslash, which the loop below strips so that the join adds exactly one:
    // "C:\Temp\" with prefix "pack" gives "C:\Temp\pack-" and six characters.
    std::string folder = Narrow(std::wstring_view(buffer, length));
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return NewFolder(folder + "\\" + prefix + "-", "in " + folder);
}

bool RenameUnlessTaken(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move itself refuses a name that is taken.
    if (MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), 0)) return true;
    // Kept so that the test and the message refer to the same failure, whatever later calls do to
    // the last error.
    const DWORD error = GetLastError();
    if (Taken(error)) return false;
    throw Error("cannot rename " + from + " to " + to + ": " + SystemMessage(error));
}

}  // namespace autorun
