#include "view/key_press_gate.h"

namespace autorun {

bool KeyPressMayPress(std::uint32_t pressTime, bool autoRepeat, std::optional<std::uint32_t> waitEnded) {
    if (autoRepeat) return false;
    if (!waitEnded) return true;
    // The signed distance on the wrapping clock: positive when the press came later.
    return static_cast<std::int32_t>(pressTime - *waitEnded) > 0;
}

}  // namespace autorun
