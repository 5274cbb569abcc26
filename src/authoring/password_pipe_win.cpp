/*
 * Hands a password to another process through a one-shot named pipe. The constructor picks a
 * random name, creates the pipe with a descriptor for the current user, and starts a thread that
 * runs Serve. That thread waits for one client, writes the password and disconnects. The
 * destructor opens the pipe itself to end a wait nobody answered, then joins the thread before it
 * closes the handle and wipes the password, since the thread uses both.
 */
#include "authoring/password_pipe_win.h"

#include <sddl.h>

#include <cstdio>
#include <random>

#include "platform/error.h"
#include "platform/wide_path_win.h"

namespace autorun {

namespace {

// "D:P(A;;GA;;;<the user's SID>)": the user of this process alone, nobody inheriting more.
std::wstring OwnerOnlyDescriptor() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        throw Error("cannot hand the password over: " + SystemMessage(GetLastError()));
    }
    DWORD size = 0;
    // Called without a buffer, this only reports the size the token's user record needs; the
    // second call fills it.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    const bool read = size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    // Kept before CloseHandle, which may change the thread's last error.
    const DWORD error = GetLastError();
    CloseHandle(token);
    LPWSTR sid = nullptr;
    // The SID pointer leads into buffer, so buffer has to live until the conversion is done.
    if (!read || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        throw Error("cannot hand the password over: " + SystemMessage(read ? GetLastError() : error));
    }
    std::wstring descriptor = L"D:P(A;;GA;;;" + std::wstring(sid) + L")";
    LocalFree(sid);
    return descriptor;
}

// Four 32-bit draws of eight digits each give 32 hex digits; part has a ninth byte for the
// terminator.
std::string RandomHex() {
    std::random_device random;
    std::string hex;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        hex += part;
    }
    return hex;
}

}  // namespace

PasswordPipe::PasswordPipe(const std::string& password)
    : name_("\\\\.\\pipe\\autorun-disc-" + std::to_string(GetCurrentProcessId()) + "-" + RandomHex()), password_(password) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(OwnerOnlyDescriptor().c_str(), SDDL_REVISION_1, &descriptor,
                                                              nullptr)) {
        throw Error("cannot hand the password over: " + SystemMessage(GetLastError()));
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // With FILE_FLAG_FIRST_PIPE_INSTANCE creation fails if the name is already in use, and the
    // limit of 1 allows no second instance. The extra byte keeps the buffer size above 0 for an
    // empty password.
    pipe_ = CreateNamedPipeW(Widen(name_).c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                             PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                             static_cast<DWORD>(password.size() + 1), 0, 0, &attributes);
    const DWORD error = GetLastError();
    LocalFree(descriptor);
    if (pipe_ == INVALID_HANDLE_VALUE) throw Error("cannot hand the password over: " + SystemMessage(error));
    // Started last, because Serve uses pipe_ and password_ at once.
    server_ = std::thread([this] { Serve(); });
}

void PasswordPipe::Serve() {
    // A client may open the pipe between its creation and this call; that is reported as
    // ERROR_PIPE_CONNECTED and counts as connected.
    const bool connected = ConnectNamedPipe(pipe_, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
    if (!connected) return;
    DWORD wrote = 0;
    if (!password_.empty()) WriteFile(pipe_, password_.data(), static_cast<DWORD>(password_.size()), &wrote, nullptr);
    // Waits until the client has read everything, since disconnecting discards unread bytes.
    FlushFileBuffers(pipe_);
    DisconnectNamedPipe(pipe_);
}

PasswordPipe::~PasswordPipe() {
    // Nobody may have opened the pipe: opening it here ends the server's wait.
    const HANDLE self = CreateFileW(Widen(name_).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Closed before the join, so that a flush in Serve does not wait for this end to read.
    if (self != INVALID_HANDLE_VALUE) CloseHandle(self);
    if (server_.joinable()) server_.join();
    CloseHandle(pipe_);
    SecureZeroMemory(password_.data(), password_.size());
}

}  // namespace autorun
