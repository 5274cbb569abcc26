#pragma once
// A password handed to one program through a named pipe instead of its command line: the
// program opens the pipe by its name as it would open a file and reads the password once.
#include <windows.h>

#include <string>
#include <thread>

namespace autorun {

class PasswordPipe {
public:
    // Creates a pipe of a new, unguessable name that only this user can open and no other
    // machine, and serves `password` to the first that opens it. Throws Error when the pipe
    // cannot be made (another program holding the name included).
    explicit PasswordPipe(const std::string& password);
    // Stops serving (also when nobody came) and wipes this copy of the password.
    ~PasswordPipe();
    PasswordPipe(const PasswordPipe&) = delete;
    PasswordPipe& operator=(const PasswordPipe&) = delete;

    // The name to open: \\.\pipe\autorun-disc-...
    const std::string& Name() const { return name_; }

private:
    void Serve();

    std::string name_;
    std::string password_;
    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    std::thread server_;
};

}  // namespace autorun
