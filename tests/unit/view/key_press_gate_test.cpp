#include "view/key_press_gate.h"

#include <gtest/gtest.h>

namespace autorun {
namespace {

TEST(KeyPressGateTest, OnlyAFreshPressAfterTheLastWaitPresses) {
    struct Case {
        std::uint32_t press;
        bool autoRepeat;
        std::optional<std::uint32_t> waitEnded;
        bool presses;
    };
    const Case cases[] = {
        {1000, false, std::nullopt, true}, {1000, true, std::nullopt, false},  // a held key's repeat, no wait at all
        {5001, false, 5000, true},         {5000, false, 5000, false},         // queued while the program ran
        {4000, false, 5000, false},        {6000, true, 5000, false},          // still held after the program ended
        {5, false, 0xFFFFFFF0u, true},   // the clock wrapped between the wait's end and the press
        {0xFFFFFFF0u, false, 5, false},  // queued before the wrap, the wait ended after it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyPressMayPress(c.press, c.autoRepeat, c.waitEnded), c.presses)
            << c.press << " " << c.autoRepeat << " " << (c.waitEnded ? *c.waitEnded : 0);
    }
}

}  // namespace
}  // namespace autorun
