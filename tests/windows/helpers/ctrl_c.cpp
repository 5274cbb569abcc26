// ctrl_c.exe: runs a program in a console of its own and presses Ctrl+C in that console once a
// new file or folder whose name starts with PREFIX appears in FOLDER, as a user at the console
// would while the program writes. Prints the program's exit code (8 hex digits); the program's
// output comes before it.
//   ctrl_c.exe FOLDER PREFIX PROGRAM [ARGUMENT...]
// Exit status 0 when the program ran and was interrupted; 1 when it ended before PREFIX
// appeared, or nothing could be started.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/wide_path_win.h"

namespace {

// Ctrl+C reaches every process of the console, this one too: it stays.
BOOL WINAPI Ignore(DWORD) { return TRUE; }

// The names in `folder` that start with `prefix`.
std::set<std::wstring> Matching(const std::wstring& folder, const std::wstring& prefix) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\" + prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.insert(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Whether a name that starts with `prefix` is in `folder` that was not there `before`.
bool Appeared(const std::wstring& folder, const std::wstring& prefix, const std::set<std::wstring>& before) {
    for (const std::wstring& name : Matching(folder, prefix)) {
        if (before.count(name) == 0) return true;
    }
    return false;
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count < 4) {
        std::fprintf(stderr, "usage: ctrl_c FOLDER PREFIX PROGRAM [ARGUMENT...]\n");
        return 1;
    }
    // A console of our own, whose Ctrl+C goes to us and the program only; the program's output
    // and errors still go where ours went.
    HANDLE output = nullptr, error = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_OUTPUT_HANDLE), GetCurrentProcess(), &output, 0, TRUE,
                    DUPLICATE_SAME_ACCESS);
    DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_ERROR_HANDLE), GetCurrentProcess(), &error, 0, TRUE,
                    DUPLICATE_SAME_ACCESS);
    FreeConsole();
    if (!AllocConsole()) {
        std::fprintf(stderr, "ctrl_c: no console (%lu)\n", GetLastError());
        return 1;
    }
    SetConsoleCtrlHandler(Ignore, TRUE);
    std::wstring line = autorun::QuotedCommandLine(words[3], std::vector<std::wstring>(words + 4, words + count));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = error;
    const std::set<std::wstring> before = Matching(words[1], words[2]);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(words[3], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
        std::fprintf(stderr, "ctrl_c: cannot start the program (%lu)\n", GetLastError());
        return 1;
    }
    bool appeared = false;
    while (!(appeared = Appeared(words[1], words[2], before)) &&
           WaitForSingleObject(started.hProcess, 50) == WAIT_TIMEOUT) {
    }
    if (appeared) GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    const std::string shown = [code] {
        char text[16];
        std::snprintf(text, sizeof text, "%08lx\n", code);
        return std::string(text);
    }();
    DWORD written = 0;
    WriteFile(output, shown.data(), static_cast<DWORD>(shown.size()), &written, nullptr);
    LocalFree(words);
    return appeared ? 0 : 1;
}
