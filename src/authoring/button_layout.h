#pragma once
// The menu buttons as the launcher's window laid them out (measured by the preview program,
// which holds the window toolkit): the faults a configuration's positions cannot show, where
// the width comes from the longest button text.
#include <string>
#include <vector>

namespace autorun {

struct LaidOutButton {
    int number;  // 1 to 11
    int x, y, w, h;
};

struct LayoutFault {
    std::string key;  // "Button3Left"
    std::string message;
};

// For the visible buttons, in their order: each that reaches past the right or the bottom edge
// of a `width` x `height` window, and each that overlaps one before it.
std::vector<LayoutFault> LaidOutButtonFaults(const std::vector<LaidOutButton>& shown, int width, int height);

}  // namespace autorun
