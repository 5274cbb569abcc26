#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "app/disc/tool_arguments.h"
#include "platform/wide_path_win.h"

namespace autorun::disc {

namespace {

UINT consoleOutputPage = 0;

void RestoreConsolePage() {
    if (consoleOutputPage != 0) SetConsoleOutputCP(consoleOutputPage);
}

// A console shows the UTF-8 bytes as text for as long as the tool runs; a pipe or a file gets
// them unchanged, with "\n" line ends, as on Linux.
void PassBytesUnchanged() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    consoleOutputPage = GetConsoleOutputCP();
    if (consoleOutputPage != 0 && consoleOutputPage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(RestoreConsolePage);
    } else {
        consoleOutputPage = 0;
    }
}

}  // namespace

std::vector<std::string> ToolArguments(int, char**) {
    PassBytesUnchanged();
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words != nullptr && i < count; ++i) arguments.push_back(Narrow(words[i]));
    if (words != nullptr) LocalFree(words);
    return arguments;
}

}  // namespace autorun::disc
