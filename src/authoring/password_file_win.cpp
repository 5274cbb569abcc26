/*
 * Holds a password in a file for as long as a PasswordFile object lives. The constructor creates
 * the file with an access list naming just the user of this process, writes the password and
 * closes it, so that it can be opened by its path. The destructor overwrites the contents with
 * zeros and deletes the file; size_ is kept to tell it how many bytes to cover.
 */
#include "authoring/password_file_win.h"

#include <windows.h>
#include <sddl.h>

#include "platform/error.h"
#include "platform/wide_path_win.h"

namespace autorun {

namespace {

// "D:P(A;;GA;;;<the user's SID>)": the user of this process alone, nothing inherited.
std::wstring OwnerOnlyDescriptor() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        throw Error("cannot hand the password over: " + SystemMessage(GetLastError()));
    }
    DWORD size = 0;
    // This first call has no buffer and is expected to fail; it only supplies the size for the
    // second.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    const bool read = size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    // Saved before CloseHandle, which could replace the code the message needs.
    const DWORD error = GetLastError();
    CloseHandle(token);
    LPWSTR sid = nullptr;
    if (!read || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        throw Error("cannot hand the password over: " + SystemMessage(read ? GetLastError() : error));
    }
    std::wstring descriptor = L"D:P(A;;GA;;;" + std::wstring(sid) + L")";
    // The SID string was allocated by the conversion call and must be released with LocalFree,
    // once it has been copied.
    LocalFree(sid);
    return descriptor;
}

// Writes `bytes` over the start of the open file; false when that fails.
bool WriteAll(HANDLE file, const std::string& bytes) {
    DWORD wrote = 0;
    return bytes.empty() ||
           (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) && wrote == bytes.size());
}

}  // namespace

PasswordFile::PasswordFile(const std::string& path, const std::string& password) : path_(path), size_(password.size()) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(OwnerOnlyDescriptor().c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        throw Error("cannot hand the password over: " + SystemMessage(GetLastError()));
    }
    // The descriptor applies from the moment of creation, so the file never exists with wider
    // access. FALSE keeps child processes from inheriting the handle.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN, nullptr);
    const DWORD error = GetLastError();
    LocalFree(descriptor);
    if (file == INVALID_HANDLE_VALUE)
        throw Error("cannot hand the password over: " + path + ": " + SystemMessage(error));
    const bool written = WriteAll(file, password);
    const DWORD writeError = GetLastError();
    // Has to come before the deletion below: the file was opened without sharing, so DeleteFileW
    // would fail while the handle is open.
    CloseHandle(file);
    if (!written) {
        DeleteFileW(WidePath(path).c_str());
        throw Error("cannot hand the password over: " + path + ": " + SystemMessage(writeError));
    }
}

PasswordFile::~PasswordFile() {
    const std::wstring wide = WidePath(path_);
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Failures are passed over here, and the deletion is tried even when the file could not be
    // opened for overwriting.
    if (file != INVALID_HANDLE_VALUE) {
        WriteAll(file, std::string(size_, '\0'));
        // Sends the zeros to the disk before the file is deleted, rather than leaving them in the
        // system's cache.
        FlushFileBuffers(file);
        CloseHandle(file);
    }
    DeleteFileW(wide.c_str());
}

}  // namespace autorun
