// The placement rule as plain arithmetic: no window involved.
#include <gtest/gtest.h>

#include "view/placement.h"

namespace autorun {
namespace {

struct EdgeCase {
    int screen;
    int outer;
    int edge;
};

TEST(PlacementEdge, LeavesFiftyPixelsLeftAndAboveOrCentres) {
    const EdgeCase cases[] = {
        {800, 456, 122},                    // D = 344: 172 - 50
        {600, 359, 70},                     // D = 241: 120 - 50
        {500, 456, 22},                     // D = 44 < 50: centred
        {540, 456, -8},                     // D = 84: 42 - 50, partly off the screen
        {1024, 606, 159},                   // D = 418
        {1024, 1000, 12},                   // D = 24: centred
        {1024, 974, -25},                   // D = 50: 25 - 50
        {1024, 1029, -2},                   // D = -5: truncated toward zero
        {1024, 1024, 0},  {1024, 1025, 0},  // D = -1: -1 / 2 is 0
        {1024, 975, 24},                    // D = 49: the last centred size
    };
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(PlacementEdge(c.screen, c.outer), c.edge) << c.screen << " / " << c.outer;
    }
}

TEST(SaneWindowSide, StaysWithinFourScreensAndOnePixel) {
    struct Case {
        long long configured;
        int screen;
        int side;
    };
    const Case cases[] = {
        {620, 1280, 620}, {5120, 1280, 5120}, {5121, 1280, 5120},       {100000, 1024, 4096}, {100000, 10000, 32767},
        {0, 1280, 1},     {-5, 1280, 1},      {2147483647, 1280, 5120}, {800, 0, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaneWindowSide(c.configured, c.screen), c.side) << c.configured << " on " << c.screen;
}

}  // namespace
}  // namespace autorun
