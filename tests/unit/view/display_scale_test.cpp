// The scale factor and the picture names it leads to: plain arithmetic, no screen involved.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/display_scale.h"

namespace autorun {
namespace {

TEST(RoundedScaleFactor, QuartersFromOneAndAQuarterToFour) {
    struct Case {
        double raw;
        double factor;
    };
    const Case cases[] = {
        {1.0, 1.0},
        {1.1, 1.0},
        {1.12, 1.0},
        {1.13, 1.25},  // 1.125 lies on the edge: 1.25
        {1.25, 1.25},
        {1.3, 1.25},
        {1.5, 1.5},
        {1.65, 1.75},
        {2.0, 2.0},
        {2.1, 2.0},
        {3.0, 3.0},
        {4.0, 4.0},
        {9.0, 4.0},
        {0.5, 1.0},
        {0.0, 1.0},
        {-2.0, 1.0},
        {std::numeric_limits<double>::quiet_NaN(), 1.0},
        {std::numeric_limits<double>::infinity(), 4.0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundedScaleFactor(c.raw), c.factor) << c.raw;
}

// The factor is the DPI divided by 96, then rounded as above, so 168 gives 1.75 without any
// rounding.
TEST(ScaleFactorFromDpi, CommonSettings) {
    EXPECT_EQ(ScaleFactorFromDpi(96), 1.0);
    EXPECT_EQ(ScaleFactorFromDpi(120), 1.25);
    EXPECT_EQ(ScaleFactorFromDpi(144), 1.5);
    EXPECT_EQ(ScaleFactorFromDpi(168), 1.75);
    EXPECT_EQ(ScaleFactorFromDpi(192), 2.0);
    EXPECT_EQ(ScaleFactorFromDpi(105), 1.0);   // 1.09: left pixel-exact
    EXPECT_EQ(ScaleFactorFromDpi(110), 1.25);  // 1.15 is nearer 1.25 than 1
}

// Halves grow in magnitude on both sides of zero: 5 * 1.5 = 7.5 becomes 8 and -7.5 becomes -8. A
// product outside the range of int stops at that limit instead of overflowing, and a factor of 1
// must return even the largest int unchanged.
TEST(ScaledLength, RoundsHalvesAwayFromZero) {
    struct Case {
        int pixels;
        double factor;
        int scaled;
    };
    const Case cases[] = {
        {164, 1.0, 164},
        {164, 2.0, 328},
        {23, 1.25, 29},
        {23, 1.5, 35},
        {18, 1.75, 32},
        {-5, 1.5, -8},
        {5, 1.5, 8},
        {0, 3.0, 0},
        {1, 1.25, 1},
        {std::numeric_limits<int>::max(), 2.0, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), 4.0, std::numeric_limits<int>::min()},
        {std::numeric_limits<int>::max(), 1.0, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaledLength(c.pixels, c.factor), c.scaled) << c.pixels << " x " << c.factor;
}

// Only the last dot of the last path component starts an extension. The dot in "image.d/splash"
// belongs to the directory, so the mark goes at the end, as it does for an empty name. The
// extension keeps its letter case.
TEST(DoubleSizePictureName, PutsTheMarkBeforeTheExtension) {
    EXPECT_EQ(DoubleSizePictureName("image/splash.jpg"), "image/splash@2x.jpg");
    EXPECT_EQ(DoubleSizePictureName("a.b/splash.JPEG"), "a.b/splash@2x.JPEG");
    EXPECT_EQ(DoubleSizePictureName("image.d/splash"), "image.d/splash@2x");
    EXPECT_EQ(DoubleSizePictureName("splash.tar.jpg"), "splash.tar@2x.jpg");
    EXPECT_EQ(DoubleSizePictureName(""), "@2x");
}

}  // namespace
}  // namespace autorun
