/*
 * Keeps one process-wide reporter for errors caught in window procedures; an error goes to
 * standard error output when no reporter is set or when the reporter itself throws.
 */
#include "ui/win32/callback_guard.h"

#include <cstdio>
#include <utility>

namespace autorun {

namespace {

std::function<void(const std::exception&)>& Reporter() {
    static std::function<void(const std::exception&)> reporter;
    return reporter;
}

}  // namespace

void SetCallbackErrorReporter(std::function<void(const std::exception&)> reporter) { Reporter() = std::move(reporter); }

void ReportCallbackError(const std::exception& error) noexcept {
    try {
        if (Reporter()) return Reporter()(error);
    } catch (...) {
    }
    std::fprintf(stderr, "autorun: %s\n", error.what());
}

}  // namespace autorun
