#pragma once
// Which key presses may press a button, whatever the window system. Two kinds of press must
// not: a key held down repeats its press for as long as it is held (the window system's
// automatic repeat), and presses made while the launcher waits for a started program stay
// queued until the program has ended. Pressed in turn, either would start the program again,
// once per queued press. A pointer click made during a wait keeps taking effect after it.
#include <cstdint>
#include <optional>

namespace autorun {

// Times are the window system's event clock in milliseconds, which wraps around every 49.7
// days; the comparison holds across the wrap.
//
// True when a key press made at `pressTime` may press a button: it is not an automatic repeat,
// and it came after the last wait for a started program ended (`waitEnded`; none: no wait yet).
bool KeyPressMayPress(std::uint32_t pressTime, bool autoRepeat, std::optional<std::uint32_t> waitEnded);

}  // namespace autorun
