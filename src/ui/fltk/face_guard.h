#pragma once
// FLTK calls a widget's draw and handle from its own loop, which has nowhere to pass an error
// on: an exception that leaves them ends the program. Each override runs its work through
// these guards. An error (a picture or text buffer that cannot be allocated) ends only that
// drawing or event, and is reported once the event loop is back: an error box shown from
// inside a drawing would run a loop within the drawing.
#include <FL/fl_draw.H>

#include <exception>
#include <functional>

namespace autorun {

// Where late errors go (the main window's error box); without a reporter, to standard error.
void SetLateErrorReporter(std::function<void(const std::exception&)> reporter);

// Keeps an error for the reporter, called from the event loop. One waits at a time: a drawing
// that fails again before its report is shown adds nothing.
void ReportLater(std::exception_ptr error) noexcept;

template <typename Work>
void DrawGuarded(Work&& work) noexcept {
    try {
        work();
    } catch (...) {
        ReportLater(std::current_exception());
    }
}

template <typename Work>
int HandleGuarded(Work&& work) noexcept {
    try {
        return work();
    } catch (...) {
        ReportLater(std::current_exception());
        return 1;
    }
}

// fl_push_clip for a scope: popped however the scope ends.
class ClipScope {
public:
    ClipScope(int x, int y, int w, int h) { fl_push_clip(x, y, w, h); }
    ~ClipScope() { fl_pop_clip(); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;
};

}  // namespace autorun
