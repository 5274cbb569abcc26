// Decoding only the part of a picture that a window shows: the same pixels as the whole
// picture's top-left corner, for colour, grey and ink pictures, baseline and progressive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "hostile_media.h"
#include "view/jpeg_decoder.h"

namespace autorun {
namespace {

// The sizes cut the picture at awkward places: 37 x 21 ends inside an 8 x 8 block both ways,
// others take a single row or column, and the last takes the whole picture.
TEST(JpegPart, IsTheTopLeftCornerOfTheWholePicture) {
    struct Case {
        int components;
        bool progressive;
        int columns, rows;
    };
    const Case cases[] = {
        {3, false, 37, 21}, {3, true, 37, 21}, {1, false, 100, 1}, {4, false, 1, 60}, {3, false, 100, 60},
    };
    constexpr int kWidth = 100, kHeight = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.components) + (c.progressive ? " progressive " : " ") +
                     std::to_string(c.columns) + "x" + std::to_string(c.rows));
        const std::string jpeg = hostile::PatternJpeg(kWidth, kHeight, c.components, c.progressive);
        const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
        // The output has three bytes per pixel whatever the number of components in the file, grey
        // and four-component pictures included.
        std::vector<unsigned char> whole(kWidth * kHeight * 3);
        ASSERT_EQ(DecodeJpegRgb(data, jpeg.size(), kWidth, kHeight, whole.data()), 0);
        std::vector<unsigned char> part(static_cast<std::size_t>(c.columns) * c.rows * 3);
        ASSERT_EQ(DecodeJpegRgbPart(data, jpeg.size(), kWidth, kHeight, c.columns, c.rows, part.data()), 0);
        for (int y = 0; y < c.rows; ++y) {
            // The rows of the two buffers have different lengths, since the part is packed to its
            // own width: with 37 columns, row 2 starts at byte 600 of the whole and byte 222 of
            // the part.
            const auto from = whole.begin() + y * kWidth * 3;
            ASSERT_TRUE(std::equal(from, from + c.columns * 3, part.begin() + y * c.columns * 3)) << "row " << y;
        }
    }
}

// Each pair breaks one limit only, zero or one more than the picture's 16, so a missing check on
// either side shows up by itself.
TEST(JpegPart, OutOfRangeSizesAreRefused) {
    const std::string jpeg = hostile::PatternJpeg(16, 16, 3, false);
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    // Large enough for the largest size asked for, so a decoder that wrongly accepted one would
    // fail the expectation without writing past the buffer.
    std::vector<unsigned char> rgb(17 * 17 * 3);
    for (const auto& [columns, rows] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{17, 5}, std::pair{5, 17}}) {
        EXPECT_NE(DecodeJpegRgbPart(data, jpeg.size(), 16, 16, columns, rows, rgb.data()), 0) << columns << "x" << rows;
    }
}

}  // namespace
}  // namespace autorun
