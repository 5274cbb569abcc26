// Writing the trace on Windows: one file named by AUTORUN_TRACE, opened for appending.
#include <windows.h>

#include <cstdlib>

#include "platform/trace.h"

namespace autorun {

namespace {

// The trace file, opened once; INVALID_HANDLE_VALUE when tracing is off or it can't be opened.
HANDLE TraceHandle() {
    static const HANDLE handle = [] {
        const char* path = std::getenv("AUTORUN_TRACE");
        if (path == nullptr || *path == '\0') return INVALID_HANDLE_VALUE;
        // FILE_APPEND_DATA alone: every write goes to the end, as O_APPEND does.
        return CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }();
    return handle;
}

}  // namespace

bool Trace::Enabled() { return TraceHandle() != INVALID_HANDLE_VALUE; }

void Trace::Event(std::string_view name, std::initializer_list<TraceField> fields) {
    const HANDLE handle = TraceHandle();
    if (handle == INVALID_HANDLE_VALUE) return;
    const std::string line = Format(name, fields);
    DWORD written = 0;
    // A trace that cannot be written must not disturb the launcher.
    WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace autorun
