#pragma once
// No exception may cross the system's code that calls a window or subclass procedure. Each
// procedure runs its work through CallbackGuarded: an error (a buffer that cannot be
// allocated) ends only that message and is shown in the launcher's error box, through the
// reporter the main window sets.
#include <windows.h>

#include <exception>
#include <functional>

namespace autorun {

void SetCallbackErrorReporter(std::function<void(const std::exception&)> reporter);

// Shows the error through the reporter (standard error output without one); never throws.
void ReportCallbackError(const std::exception& error) noexcept;

template <typename Work>
LRESULT CallbackGuarded(Work&& work) noexcept {
    try {
        return work();
    } catch (const std::exception& error) {
        ReportCallbackError(error);
        return 0;
    }
}

}  // namespace autorun
