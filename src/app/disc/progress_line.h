#pragma once
// The progress of a long step as one line on a terminal, rewritten in place ("packing
// install.jar: 120/300 files, 4.5/12.0 MB"); nothing at all when the stream is no terminal.
#include <chrono>
#include <ostream>

#include "platform/progress.h"

namespace autorun::disc {

class ProgressLine {
public:
    ProgressLine(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // A report that shows on this line.
    ProgressReport Report();
    void Show(const Progress& progress);
    // Takes the line away, before the command's own message.
    void Clear();

private:
    std::ostream& out_;
    bool terminal_;
    bool shown_ = false;
    std::string step_;
    std::chrono::steady_clock::time_point last_;
};

// "4.5 MB": bytes in decimal units, one decimal place from kB on.
std::string ByteCount(std::uint64_t bytes);

// Whether standard error is a terminal.
bool StandardErrorIsTerminal();

}  // namespace autorun::disc
