#pragma once
// The files and folders the authoring tool makes. Each is created new and never opened where
// something already stands: a file or a symbolic link at the name (left over, or planted by
// another user in a shared folder) makes the creation fail instead of being written through.
// A file that replaces an older one is written under a new name beside it and renamed over it
// (a rename replaces a link, it never writes into the link's target). Every write looks for an
// interruption first (interruption.h), so a stopped command unwinds from its next write.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace autorun {

// A file this process created, written through Stream(). A failed write throws Error naming
// the file (the stream throws it on; its state is never left to be looked at).
class NewFile {
public:
    // Creates `path` (mode as for open(2), less the umask). Throws Error when anything, a
    // dangling symbolic link too, is at `path`.
    explicit NewFile(const std::string& path, unsigned mode = 0666);
    // Creates a file of a new name in the folder of `target` (".NAME.partial-XXXXXX"), for a
    // file renamed onto `target` once it is whole.
    static NewFile Beside(const std::string& target, unsigned mode = 0666);
    ~NewFile();  // closes the file, not removing it
    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&&) = delete;

    std::ostream& Stream();
    // Gives the file exactly this mode (the umask left aside).
    void SetMode(unsigned mode);
    // Writes what is buffered and closes the file; throws Error when that fails.
    void Finish();
    const std::string& Path() const;

private:
    struct Open;
    explicit NewFile(std::unique_ptr<Open> open);
    std::unique_ptr<Open> open_;
};

// `bytes` as the new file `path` of exactly this mode.
void WriteNewFile(const std::string& path, std::string_view bytes, unsigned mode);

// `bytes` as the file `path`, replacing what is there (a symbolic link is replaced, not followed).
void OverwriteFile(const std::string& path, std::string_view bytes, unsigned mode = 0666);

// The regular file `source` (not a link, a pipe or a device) copied in pieces into the new file
// `target`, with its mode.
void CopyToNewFile(const std::string& source, const std::string& target);

// A new folder (mode 0700) in the folder of `target`, named ".NAME.partial-XXXXXX".
std::string MakeFolderBeside(const std::string& target);

// Gives a folder made by the two functions above the mode a new folder gets (0777 less the
// umask), once nothing private is in it.
void SetUsualFolderMode(const std::string& folder);

// A new folder (mode 0700) in $TMPDIR (else /tmp) named "PREFIX-XXXXXX".
std::string MakeTemporaryFolder(const std::string& prefix);

// Renames `from` to `to` unless something exists at `to` (checked by the rename itself, not
// before it); false then, and nothing has moved. An empty folder at `to` counts as something.
bool RenameUnlessTaken(const std::string& from, const std::string& to);

}  // namespace autorun
