/*
 * Draws progress reports over one another on a single terminal line, skipping those that come too
 * soon after the last.
 */
#include "app/disc/progress_line.h"

#include <cstdio>

namespace autorun::disc {

namespace {

constexpr std::chrono::milliseconds kInterval(100);  // redrawn at most ten times a second
// Back to the first column, then erase to the end of the line, so a shorter text leaves no tail of
// a longer one.
constexpr char kEraseLine[] = "\r\033[K";

}  // namespace

std::string ByteCount(std::uint64_t bytes) {
    static const char* const units[] = {"kB", "MB", "GB", "TB"};
    if (bytes < 1000) return std::to_string(bytes) + " B";
    double value = static_cast<double>(bytes) / 1000;
    std::size_t unit = 0;
    // 4500000 bytes start as 4500 kB and become "4.5 MB"; the unit stops at TB, beyond which the
    // number just grows.
    for (; value >= 1000 && unit + 1 < std::size(units); ++unit) value /= 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

ProgressReport ProgressLine::Report() {
    if (!terminal_) return {};
    return [this](const Progress& progress) { Show(progress); };
}

void ProgressLine::Show(const Progress& progress) {
    if (!terminal_) return;
    const auto now = std::chrono::steady_clock::now();
    const bool finished = progress.files == progress.totalFiles && progress.bytes == progress.totalBytes;
    // A new step and the final count are drawn at once, whatever the interval.
    if (progress.step == step_ && !finished && now - last_ < kInterval) return;
    step_ = progress.step;
    last_ = now;
    out_ << kEraseLine << "autorun-disc: " << progress.step << ": " << progress.files << '/' << progress.totalFiles
         << " files, " << ByteCount(progress.bytes) << " of " << ByteCount(progress.totalBytes) << std::flush;
    shown_ = true;
}

void ProgressLine::Clear() {
    if (shown_) out_ << kEraseLine << std::flush;
    shown_ = false;
    // Forgetting the step lets the next report draw without waiting.
    step_.clear();
}

}  // namespace autorun::disc
