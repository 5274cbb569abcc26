// Starting programs on Windows: CreateProcessA with the command line as it stands (the system
// finds the program by its own rules), normally or with a console of its own.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/process/command_line.h"
#include "platform/process/process_launch.h"

namespace autorun {

namespace {

constexpr std::size_t kCommandLineBuffer = 513;  // 512 characters and the NUL

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

// The show command is SW_SHOWNORMAL, the one every action asks for. The thread handle is
// closed at once: nothing waits on it.
StartResult StartProcess(std::string_view commandLine, LaunchMode mode, CodePage) {
    StartResult result;
    const std::string_view line = UpToNul(commandLine);
    result.argv = {std::string(line)};  // the started program splits its own command line
    // A longer line is passed whole in a buffer of its size.
    std::vector<char> buffer(std::max(kCommandLineBuffer, line.size() + 1), '\0');
    std::copy(line.begin(), line.end(), buffer.begin());

    STARTUPINFOA startup;
    std::memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_FORCEONFEEDBACK;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process;
    std::memset(&process, 0, sizeof process);
    const DWORD flags = NORMAL_PRIORITY_CLASS | (mode == LaunchMode::Console ? CREATE_NEW_CONSOLE : 0);
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup, &process)) {
        result.error = static_cast<SystemError>(GetLastError());
        return result;
    }
    CloseHandle(process.hThread);
    result.started = true;
    result.child = ChildProcess{process.dwProcessId, reinterpret_cast<std::intptr_t>(process.hProcess)};
    return result;
}

void WaitForExit(ChildProcess& child) {
    if (child.handle == -1) return;
    const HANDLE process = reinterpret_cast<HANDLE>(child.handle);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    child = ChildProcess{};
}

std::string SysErrorMessage(SystemError error) {
    char buffer[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(error), 0, buffer, sizeof buffer, nullptr);
    std::string text(buffer, length);
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        if (last != ' ' && last != '.' && last >= 0x20 && last != 0x7F) break;
        text.pop_back();
    }
    return text;
}

std::string PlatformExplorerCommand() {
    OSVERSIONINFOA version;
    std::memset(&version, 0, sizeof version);
    version.dwOSVersionInfoSize = sizeof version;  // 148
    GetVersionExA(&version);                       // a failed call leaves the major version 0
    const DWORD size = GetEnvironmentVariableA("systemroot", nullptr, 0);
    std::string systemRoot(size, '\0');
    const DWORD length = size == 0 ? 0 : GetEnvironmentVariableA("systemroot", systemRoot.data(), size);
    systemRoot.resize(length < size ? length : 0);
    return ExplorerCommandFor(static_cast<int>(version.dwMajorVersion), systemRoot);
}

}  // namespace autorun
