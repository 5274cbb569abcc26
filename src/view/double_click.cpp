/*
 * Compares each press with the one before it, then remembers the new press whatever the outcome.
 */
#include "view/double_click.h"

#include <cstdlib>

namespace autorun {

bool DoubleClickDetector::Press(std::uintptr_t window, std::uint32_t timeMs, int x, int y,
                                const DoubleClickRule& rule) {
    // Unsigned subtraction survives a clock wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const bool second = pending_ && window == window_ && timeMs - timeMs_ <= rule.timeMs &&
                        std::abs(x - x_) <= rule.width / 2 && std::abs(y - y_) <= rule.height / 2;
    pending_ = !second;
    window_ = window;
    timeMs_ = timeMs;
    x_ = x;
    y_ = y;
    return second;
}

}  // namespace autorun
