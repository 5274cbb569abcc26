/*
 * Carries an exception out of a drawing or event handler to the event loop, where it is reported.
 * ReportLater fills a single waiting slot and sets a zero timeout; Deliver empties the slot and
 * reports.
 */
#include "ui/fltk/face_guard.h"

#include <FL/Fl.H>

#include <cstdio>
#include <utility>

namespace autorun {

namespace {

std::function<void(const std::exception&)>& Reporter() {
    static std::function<void(const std::exception&)> reporter;
    return reporter;
}

std::exception_ptr& Waiting() {
    static std::exception_ptr waiting;
    return waiting;
}

void Deliver(void*) {
    // Emptied before reporting, so an error raised while the reporter runs can be queued.
    const std::exception_ptr error = std::exchange(Waiting(), nullptr);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (Reporter()) Reporter()(e);
        else std::fprintf(stderr, "autorun-launcher: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "autorun-launcher: unknown error while drawing\n");
    }
}

}  // namespace

void SetLateErrorReporter(std::function<void(const std::exception&)> reporter) { Reporter() = std::move(reporter); }

void ReportLater(std::exception_ptr error) noexcept {
    if (Waiting()) return;
    Waiting() = std::move(error);
    try {
        Fl::add_timeout(0.0, Deliver);
    } catch (...) {
        // Without a timeout nothing would empty the slot, and every later error would be dropped.
        Waiting() = nullptr;
        std::fputs("autorun-launcher: Out of memory\n", stderr);
    }
}

}  // namespace autorun
