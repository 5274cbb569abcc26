#pragma once
// A Windows handle (a file, a process, a pipe's end) closed when this object ends, on every way
// out. Null and INVALID_HANDLE_VALUE both stand for none: the functions that make handles
// answer failure with one or the other.
#include <windows.h>

namespace autorun {

class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() { Close(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    // Where a function that makes a handle puts it (this object holds none then).
    HANDLE* out() { return &handle_; }
    void Close() {
        if (Valid()) CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

}  // namespace autorun
