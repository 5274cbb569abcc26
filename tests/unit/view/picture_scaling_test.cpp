// Pictures scaled for dense screens: smooth (never blocks of copied pixels), faithful in
// colour, and cut to what a control shows.
#include "view/picture_scaling.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace autorun {
namespace {

std::vector<unsigned char> Plain(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> rgb;
    for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
    return rgb;
}

// Black and white columns.
std::vector<unsigned char> Stripes(int width, int height) {
    std::vector<unsigned char> rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) rgb.insert(rgb.end(), 3, x % 2 ? 255 : 0);
    }
    return rgb;
}

TEST(ScaledPictureSide, RoundsAndNeverVanishes) {
    EXPECT_EQ(ScaledPictureSide(600, 2.0), 1200);
    EXPECT_EQ(ScaledPictureSide(333, 1.25), 416);
    EXPECT_EQ(ScaledPictureSide(900, 0.75), 675);
    EXPECT_EQ(ScaledPictureSide(1, 0.5), 1);
}

TEST(ScaleRgb, KeepsAPlainColourAtEveryScale) {
    const std::vector<unsigned char> plain = Plain(7, 5, 200, 30, 90);
    for (double scale : {1.25, 1.5, 1.75, 2.0, 3.0, 0.75, 0.5}) {
        const int w = ScaledPictureSide(7, scale), h = ScaledPictureSide(5, scale);
        EXPECT_EQ(ScaleRgb(plain.data(), 7, 5, scale, w, h), Plain(w, h, 200, 30, 90)) << scale;
    }
}

TEST(ScaleRgb, EnlargingInterpolatesAndShrinkingAverages) {
    const std::vector<unsigned char> stripes = Stripes(8, 2);
    // At 1.5 between a black and a white column lie greys: nearest-neighbour would give none.
    const std::vector<unsigned char> larger = ScaleRgb(stripes.data(), 8, 2, 1.5, 12, 3);
    int greys = 0;
    for (unsigned char value : larger) greys += value > 40 && value < 215;
    EXPECT_GT(greys, 12 * 3);
    // At 0.5 every output pixel covers black and white columns alike: mid-grey (at the edges
    // the picture's last column counts again, as a filter that reads past an edge does).
    const std::vector<unsigned char> smaller = ScaleRgb(stripes.data(), 8, 2, 0.5, 4, 1);
    for (int i = 3; i < 9; ++i) EXPECT_NEAR(smaller[i], 128, 1) << i;
}

TEST(ScaleRgb, MakesOnlyTheTopLeftPartAsked) {
    std::vector<unsigned char> picture;
    for (int i = 0; i < 9 * 7; ++i) picture.insert(picture.end(), {static_cast<unsigned char>(i * 4), 77, 5});
    const std::vector<unsigned char> whole = ScaleRgb(picture.data(), 9, 7, 1.75, 16, 12);
    const std::vector<unsigned char> part = ScaleRgb(picture.data(), 9, 7, 1.75, 10, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 10 * 3; ++x) ASSERT_EQ(part[y * 30 + x], whole[y * 48 + x]) << x << "," << y;
    }
}

// A window that shows a part of a huge picture decodes only the source pixels the filter reads
// for it: scaled from those alone, the part is the same as scaled from the whole picture.
TEST(ScaleRgb, MakesThePartFromTheSourcePixelsItReadsAlone) {
    constexpr int kWidth = 41, kHeight = 29;
    std::vector<unsigned char> picture;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        picture.insert(picture.end(), {static_cast<unsigned char>(i * 7), static_cast<unsigned char>(i / 3), 200});
    }
    struct Case {
        double scale;
        int outWidth, outHeight;
    };
    const Case cases[] = {{1.25, 10, 7}, {1.5, 30, 20}, {2.0, 82, 58}, {3.0, 5, 40},
                          {0.75, 12, 9}, {0.5, 21, 15}, {0.5, 3, 1}};
    for (const Case& c : cases) {
        const int columns = SourceSideRead(kWidth, c.scale, c.outWidth);
        const int rows = SourceSideRead(kHeight, c.scale, c.outHeight);
        std::vector<unsigned char> source;
        for (int y = 0; y < rows; ++y) {
            const auto row = picture.begin() + y * kWidth * 3;
            source.insert(source.end(), row, row + columns * 3);
        }
        EXPECT_EQ(ScaleRgb(source.data(), columns, rows, c.scale, c.outWidth, c.outHeight),
                  ScaleRgb(picture.data(), kWidth, kHeight, c.scale, c.outWidth, c.outHeight))
            << c.scale << " " << c.outWidth << "x" << c.outHeight;
        if (c.outWidth < ScaledPictureSide(kWidth, c.scale) / 2) {
            EXPECT_LT(columns, kWidth) << c.scale;
        }
    }
}

}  // namespace
}  // namespace autorun
