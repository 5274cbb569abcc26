// Writing the trace: one append-only file named by AUTORUN_TRACE.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/trace.h"

namespace autorun {

namespace {

// The trace file, opened once for appending; -1 when tracing is off or the file can't be opened.
int TraceDescriptor() {
    static const int fd = [] {
        const char* path = std::getenv("AUTORUN_TRACE");
        if (path == nullptr || *path == '\0') return -1;
        return open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }();
    return fd;
}

}  // namespace

bool Trace::Enabled() { return TraceDescriptor() >= 0; }

void Trace::Event(std::string_view name, std::initializer_list<TraceField> fields) {
    const int fd = TraceDescriptor();
    if (fd < 0) return;
    const std::string line = Format(name, fields);
    // One write per line with O_APPEND: lines of concurrent launchers never interleave.
    const ssize_t written = write(fd, line.data(), line.size());
    (void)written;  // a trace that cannot be written must not disturb the launcher
}

}  // namespace autorun
