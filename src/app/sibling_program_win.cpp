// The helper programs of autorun-disc.exe stand beside it as NAME.exe. Windows replaces no
// process with another: "exec" runs the helper with this console and ends with its status.
#include "app/sibling_program.h"

#include <windows.h>

#include <cstdlib>

#include "platform/wide_path_win.h"

namespace autorun {

namespace {

// The folder keeps its last separator: for C:\tools\autorun-disc.exe the name helper gives
// C:\tools\helper.exe.
std::wstring SiblingPath(const std::string& name) {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A length equal to the buffer's size means the path was cut off, and it is then dropped like
    // a failed call's zero.
    path.resize(length < path.size() ? length : 0);
    const std::size_t slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + Widen(name) + L".exe";
}

// Starts the helper with our standard input and error and `output` as its standard output;
// the reason when it cannot be started.
std::string Start(const std::string& name, const std::vector<std::string>& arguments, HANDLE output,
                  const std::string& workingDirectory, PROCESS_INFORMATION& started) {
    const std::wstring program = SiblingPath(name);
    std::vector<std::wstring> words;
    for (const std::string& argument : arguments) words.push_back(Widen(argument));
    // Not const, because CreateProcessW may write into the command line it is given.
    std::wstring line = QuotedCommandLine(program, words);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // With this flag the three handles below replace the defaults, and they reach the helper only
    // because handle inheritance is switched on in the call.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    const std::wstring directory = Widen(workingDirectory);
    if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       directory.empty() ? nullptr : directory.c_str(), &startup, &started)) {
        // The thread handle is not needed. The process handle stays open for the caller, who hands
        // it to WaitForExit.
        CloseHandle(started.hThread);
        return std::string();
    }
    return "cannot start " + Narrow(program) + ": " + SystemMessage(GetLastError());
}

// Takes over the handle and closes it, so the caller must not use it afterwards. The status is 1
// if Windows does not tell it.
int WaitForExit(HANDLE process) {
    WaitForSingleObject(process, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process, &status);
    CloseHandle(process);
    return static_cast<int>(status);
}

}  // namespace

std::string ExecSibling(const std::string& name, const std::vector<std::string>& arguments) {
    PROCESS_INFORMATION started{};
    const std::string reason = Start(name, arguments, GetStdHandle(STD_OUTPUT_HANDLE), std::string(), started);
    if (!reason.empty()) return reason;
    // Ending here keeps the promise that the function returns only when the helper did not start.
    std::exit(WaitForExit(started.hProcess));
}

SiblingResult RunSibling(const std::string& name, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory) {
    SiblingResult result;
    // Both ends start out not inheritable; only the write end is opened to the helper below, so
    // the read end stays ours.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &attributes, 0)) {
        result.failure = "cannot start " + name + ": " + SystemMessage(GetLastError());
        return result;
    }
    SetHandleInformation(write, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    PROCESS_INFORMATION started{};
    result.failure = Start(name, arguments, write, workingDirectory, started);
    const bool ran = result.failure.empty();
    // The helper has its own copy by now. With ours still open, ReadFile would wait forever after
    // the helper has ended.
    CloseHandle(write);
    char buffer[4096];
    // ReadFile fails once the last write end is closed, which is the normal end of the loop.
    DWORD got = 0;
    while (ran && ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) result.out.append(buffer, got);
    CloseHandle(read);
    // Waiting comes after reading, since a helper facing a full pipe would not exit. Without a
    // start the status stays -1.
    if (ran) result.status = WaitForExit(started.hProcess);
    return result;
}

}  // namespace autorun
