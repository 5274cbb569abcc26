// Decoding only the part of a picture that a window shows: the same pixels as the whole
// picture's top-left corner, for colour, grey and ink pictures, baseline and progressive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "view/jpeg_decoder.h"

namespace autorun {
namespace {

// A picture of `components` samples a pixel (3 RGB, 1 grey, 4 CMYK) that differs everywhere.
std::string PatternJpeg(int width, int height, int components, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * components);
    while (info.next_scanline < info.image_height) {
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<unsigned char>(i * 5 + info.next_scanline * 3);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), outSize);
    std::free(out);
    return bytes;
}

TEST(JpegPart, IsTheTopLeftCornerOfTheWholePicture) {
    struct Case { int components; bool progressive; int columns, rows; };
    const Case cases[] = {
        {3, false, 37, 21}, {3, true, 37, 21}, {1, false, 100, 1}, {4, false, 1, 60}, {3, false, 100, 60},
    };
    constexpr int kWidth = 100, kHeight = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.components) + (c.progressive ? " progressive " : " ") + std::to_string(c.columns) +
                     "x" + std::to_string(c.rows));
        const std::string jpeg = PatternJpeg(kWidth, kHeight, c.components, c.progressive);
        const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
        std::vector<unsigned char> whole(kWidth * kHeight * 3);
        ASSERT_EQ(DecodeJpegRgb(data, jpeg.size(), kWidth, kHeight, whole.data()), 0);
        std::vector<unsigned char> part(static_cast<std::size_t>(c.columns) * c.rows * 3);
        ASSERT_EQ(DecodeJpegRgbPart(data, jpeg.size(), kWidth, kHeight, c.columns, c.rows, part.data()), 0);
        for (int y = 0; y < c.rows; ++y) {
            const auto from = whole.begin() + y * kWidth * 3;
            ASSERT_TRUE(std::equal(from, from + c.columns * 3, part.begin() + y * c.columns * 3)) << "row " << y;
        }
    }
}

TEST(JpegPart, OutOfRangeSizesAreRefused) {
    const std::string jpeg = PatternJpeg(16, 16, 3, false);
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    std::vector<unsigned char> rgb(17 * 17 * 3);
    for (const auto& [columns, rows] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{17, 5}, std::pair{5, 17}}) {
        EXPECT_NE(DecodeJpegRgbPart(data, jpeg.size(), 16, 16, columns, rows, rgb.data()), 0) << columns << "x" << rows;
    }
}

}  // namespace
}  // namespace autorun
