// ctrl_c.exe: runs a program in a console of its own and presses Ctrl+C in that console once a
// file or folder whose name starts with PREFIX appears in FOLDER, as a user at the console
// would while the program writes. Prints the program's exit code (8 hex digits); the program's
// output comes before it.
//   ctrl_c.exe FOLDER PREFIX PROGRAM [ARGUMENT...]
// Exit status 0 when the program ran and was interrupted; 1 when PREFIX never appeared (within
// 60 s; the program is then ended) or nothing could be started.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

// Ctrl+C reaches every process of the console, this one too: it stays.
BOOL WINAPI Ignore(DWORD) { return TRUE; }

std::wstring Quoted(const wchar_t* word) { return L"\"" + std::wstring(word) + L"\""; }

bool Appeared(const std::wstring& folder, const std::wstring& prefix) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\" + prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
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
    std::wstring line;
    for (int i = 3; i < count; ++i) line += (line.empty() ? L"" : L" ") + Quoted(words[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(words[3], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
        std::fprintf(stderr, "ctrl_c: cannot start the program (%lu)\n", GetLastError());
        return 1;
    }
    bool appeared = false;
    for (int tenth = 0; tenth < 600 && !appeared; ++tenth) {
        appeared = Appeared(words[1], words[2]);
        if (!appeared && WaitForSingleObject(started.hProcess, 100) == WAIT_OBJECT_0) break;
    }
    if (appeared) GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    else TerminateProcess(started.hProcess, 1);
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
