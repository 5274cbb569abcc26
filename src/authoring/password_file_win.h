#pragma once
// A password handed to one program through a file instead of its command line, for programs
// that read a password only from a file they map into memory (a pipe cannot be mapped): the
// file is readable by this user alone, is marked temporary (kept in the cache where memory
// allows), and is overwritten and removed as soon as the program has ended.
#include <string>

namespace autorun {

class PasswordFile {
public:
    // Writes `password` to the new file `path` (nothing may stand there). Throws Error when it
    // cannot be written; nothing is left then.
    PasswordFile(const std::string& path, const std::string& password);
    // Overwrites the file with zeros and removes it.
    ~PasswordFile();
    PasswordFile(const PasswordFile&) = delete;
    PasswordFile& operator=(const PasswordFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::size_t size_;
};

}  // namespace autorun
