/*
 * Feeds sequences of mouse presses to a detector and checks, press by press, whether each one
 * completes a double click. The detector remembers earlier presses, so the order of calls matters
 * and every sequence starts with a new detector. The rule with the time and distance limits is
 * passed along with each press.
 */
#include "view/double_click.h"

#include <gtest/gtest.h>

#include <vector>

namespace autorun {
namespace {

struct Press {
    std::uint32_t time;
    int x, y;
    std::uintptr_t window = 1;
};

// Both limits are inclusive: 500 ms still pairs, and a 4-pixel square reaches 2 pixels either way.
// Unsigned subtraction carries times over the wrap: 0x40 - 0xFFFFFF00 is 320 ms. In the last row
// the outer presses are only 200 ms apart, yet the one in window 2 breaks the pair.
TEST(DoubleClick, SecondPressWithinTimeAndSquareOnly) {
    const DoubleClickRule rule;  // 500 ms, 4 x 4 pixels
    const struct {
        const char* name;
        std::vector<Press> presses;
        std::vector<bool> doubles;
    } cases[] = {
        {"quick pair", {{1000, 50, 50}, {1400, 50, 50}}, {false, true}},
        {"at the time limit", {{1000, 50, 50}, {1500, 50, 50}}, {false, true}},
        {"700 ms apart", {{1000, 50, 50}, {1700, 50, 50}}, {false, false}},
        {"two pixels off", {{1000, 50, 50}, {1100, 52, 48}}, {false, true}},
        {"three pixels off", {{1000, 50, 50}, {1100, 53, 50}}, {false, false}},
        {"a third press starts anew",
         {{1000, 5, 5}, {1100, 5, 5}, {1200, 5, 5}, {1300, 5, 5}},
         {false, true, false, true}},
        {"the clock wraps", {{0xFFFFFF00u, 5, 5}, {0x40, 5, 5}}, {false, true}},
        {"a press in another window between", {{1000, 5, 5}, {1100, 5, 5, 2}, {1200, 5, 5}}, {false, false, false}},
    };
    for (const auto& c : cases) {
        DoubleClickDetector detector;
        std::vector<bool> doubles;
        for (const Press& p : c.presses) doubles.push_back(detector.Press(p.window, p.time, p.x, p.y, rule));
        EXPECT_EQ(doubles, c.doubles) << c.name;
    }
}

// 800 ms would be too long under the default rule, so this passes only if the rule given is used.
// A first press at time 0 must not count as a second one.
TEST(DoubleClick, TheDesktopsTimeHolds) {
    DoubleClickDetector detector;
    const DoubleClickRule slow{900, 4, 4};
    EXPECT_FALSE(detector.Press(1, 0, 1, 1, slow));
    EXPECT_TRUE(detector.Press(1, 800, 1, 1, slow));
}

}  // namespace
}  // namespace autorun
