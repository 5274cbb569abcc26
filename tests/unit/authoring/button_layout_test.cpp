/*
 * Passes small sets of button rectangles to LaidOutButtonFaults for a 600 x 400 window and
 * compares the faults it returns, joined as key and message, with the expected texts.
 */
#include "authoring/button_layout.h"

#include <gtest/gtest.h>

namespace autorun {
namespace {

TEST(LaidOutButtons, FaultsNameTheKeyToChange) {
    struct Case {
        const char* what;
        std::vector<LaidOutButton> shown;
        std::vector<std::string> faults;  // "KEY: MESSAGE"
    };
    // Each button is number, left, top, width, height. An edge may be shared: 10 + 20 = 30 lets
    // button 2 start at 30, and 500 + 100 = 600 just fits, while 550 + 100 = 650 faults Left and
    // 390 + 20 = 410 faults Top.
    const Case cases[] = {
        {"apart and inside", {{1, 10, 10, 100, 20}, {2, 10, 40, 100, 20}}, {}},
        {"touching edges do not overlap", {{1, 10, 10, 100, 20}, {2, 10, 30, 100, 20}, {3, 500, 380, 100, 20}}, {}},
        {"past the right edge",
         {{4, 550, 10, 100, 20}},
         {"Button4Left: button 4 (550, 10, 100 x 20) reaches past the edge of the 600 x 400 window (the buttons are "
          "as wide as the longest button text)"}},
        {"past the bottom edge",
         {{2, 10, 390, 100, 20}},
         {"Button2Top: button 2 (10, 390, 100 x 20) reaches past the edge of the 600 x 400 window (the buttons are "
          "as wide as the longest button text)"}},
        {"the later of two overlapping buttons",
         {{1, 10, 10, 100, 20}, {3, 50, 25, 100, 20}},
         {"Button3Top: button 3 (50, 25, 100 x 20) overlaps button 1 (10, 10, 100 x 20)"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults;
        for (const LayoutFault& fault : LaidOutButtonFaults(c.shown, 600, 400))
            faults.push_back(fault.key + ": " + fault.message);
        EXPECT_EQ(faults, c.faults) << c.what;
    }
}

}  // namespace
}  // namespace autorun
