#include <windows.h>

#include "app/disc/progress_line.h"

namespace autorun::disc {

// A console answers GetConsoleMode; a pipe or a file does not.
bool StandardErrorIsTerminal() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace autorun::disc
