/*
 * Checks the measured button rectangles against the window's edges and against one another, and
 * turns each fault into the configuration key to change and a message.
 */
#include "authoring/button_layout.h"

#include "config/config_keys.h"

namespace autorun {

namespace {

// The comparisons are strict, so buttons that only touch do not overlap: x 10 with width 20 beside
// x 30 gives 30 < 30, which is false.
bool Overlap(const LaidOutButton& a, const LaidOutButton& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Shown(const LaidOutButton& b) {
    return "button " + std::to_string(b.number) + " (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " +
           std::to_string(b.w) + " x " + std::to_string(b.h) + ")";
}

}  // namespace

std::vector<LayoutFault> LaidOutButtonFaults(const std::vector<LaidOutButton>& shown, int width, int height) {
    std::vector<LayoutFault> faults;
    for (std::size_t a = 0; a < shown.size(); ++a) {
        const LaidOutButton& box = shown[a];
        // A box past both edges gets one fault, under its left key; the top key is named when only
        // the bottom edge is crossed.
        const bool pastRight = box.x + box.w > width;
        if (pastRight || box.y + box.h > height) {
            faults.push_back({KeyName(pastRight ? Key::ButtonLeft : Key::ButtonTop, box.number),
                              Shown(box) + " reaches past the edge of the " + std::to_string(width) + " x " +
                                  std::to_string(height) +
                                  " window (the buttons are as wide as the longest button text)"});
        }
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            if (Overlap(box, shown[b]))
                faults.push_back(
                    {KeyName(Key::ButtonTop, shown[b].number), Shown(shown[b]) + " overlaps " + Shown(box)});
        }
    }
    return faults;
}

}  // namespace autorun
