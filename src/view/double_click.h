#pragma once
// Telling a double click from two clicks, as the desktop defines it: the second press in the
// same window within the double-click time and inside a small rectangle centred on the first
// press. A press in another window starts a new series, and so does a third quick press.
#include <cstdint>

namespace autorun {

struct DoubleClickRule {
    std::uint32_t timeMs = 500;  // Windows' defaults, where the desktop publishes none
    int width = 4;
    int height = 4;
};

class DoubleClickDetector {
public:
    // A press in window `window` at (x, y) in screen pixels at `timeMs` (the window system's
    // event clock, which may wrap): true when it is the second press of a double click.
    bool Press(std::uintptr_t window, std::uint32_t timeMs, int x, int y, const DoubleClickRule& rule);

private:
    bool pending_ = false;  // the last press may be the first of a double click
    std::uintptr_t window_ = 0;
    std::uint32_t timeMs_ = 0;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace autorun
