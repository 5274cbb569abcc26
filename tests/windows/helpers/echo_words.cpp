// echo_words.exe: writes each argument it was given (as UTF-8, one a line), then what its
// standard input holds, to its standard output; ends with status 3 when the first argument is
// "fail", else 0.
#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

int main() {
    _setmode(_fileno(stdout), _O_BINARY);  // "\n" as it is written
    _setmode(_fileno(stdin), _O_BINARY);
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i) {
        char utf8[4096] = {};
        WideCharToMultiByte(CP_UTF8, 0, words[i], -1, utf8, sizeof utf8, nullptr, nullptr);
        std::printf("[%s]\n", utf8);
    }
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) std::fwrite(buffer, 1, got, stdout);
    const bool fail = count > 1 && std::wstring(words[1]) == L"fail";
    LocalFree(words);
    return fail ? 3 : 0;
}
