// The decoder's work limits on real JPEG streams: progressive pictures whose empty scans are
// repeated, as a hostile medium would carry them.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "hostile_media.h"
#include "view/jpeg_decoder.h"

namespace autorun {
namespace {

TEST(JpegWork, ManyScansOrPixelsTimesScansAreRefusedAsImageTooBig) {
    struct Case {
        int width;
        int height;
        int repeated;
        int code;
    };
    const Case cases[] = {
        {620, 440, 0, 0},                    // baseline: one scan
        {620, 440, 10, 0},                   // progressive: 6 scans and 10 more
        {64, 64, 94, 0},                     // 100 scans: the most
        {64, 64, 95, kJpegImageTooBig},      // 101
        {4096, 4096, 10, 0},                 // 16 Mi pixels x 16 scans = 256 Mi
        {4096, 4096, 11, kJpegImageTooBig},  // x 17
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " +" + std::to_string(c.repeated));
        const std::string jpeg = hostile::FlatJpeg(c.width, c.height, c.repeated);
        const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
        int width = 0, height = 0;
        EXPECT_EQ(ReadJpegHeader(data, jpeg.size(), &width, &height), c.code);
        if (c.code != 0) continue;
        std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
        EXPECT_EQ(DecodeJpegRgb(data, jpeg.size(), width, height, rgb.data()), 0);
    }
}

// Decoding alone holds the scan limit too (a caller that skipped the header's check).
TEST(JpegWork, DecodingStopsAtTheScanLimit) {
    const std::string jpeg = hostile::FlatJpeg(64, 64, 200);
    std::vector<unsigned char> rgb(64 * 64 * 3);
    EXPECT_EQ(DecodeJpegRgb(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), 64, 64, rgb.data()),
              kJpegImageTooBig);
}

// The frame's size read without a decoder matches libjpeg's header, for baseline and
// progressive pictures; bytes without a frame before their first scan give none.
TEST(JpegWork, ReadsTheFrameSizeWithoutADecoder) {
    for (const auto& [width, height, repeated] :
         {std::tuple{620, 440, 0}, std::tuple{17, 3000, 4}, std::tuple{1, 1, 0}}) {
        const std::string jpeg = hostile::FlatJpeg(width, height, repeated);
        unsigned w = 0, h = 0;
        ASSERT_TRUE(ReadJpegFrameSize(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), &w, &h));
        EXPECT_EQ(w, static_cast<unsigned>(width));
        EXPECT_EQ(h, static_cast<unsigned>(height));
    }
    const unsigned char scanFirst[] = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02};
    const unsigned char cut[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08};
    unsigned w = 0, h = 0;
    EXPECT_FALSE(ReadJpegFrameSize(scanFirst, sizeof scanFirst, &w, &h));
    EXPECT_FALSE(ReadJpegFrameSize(cut, sizeof cut, &w, &h));
    EXPECT_FALSE(ReadJpegFrameSize(cut, 0, &w, &h));
}

TEST(JpegWork, CountsEveryScanMarkerThroughFillBytes) {
    const unsigned char stream[] = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0xFF, 0x00, 0xDA, 0xFF, 0xFF, 0xDA, 0xFF};
    EXPECT_EQ(CountJpegScans(stream, sizeof stream), 2u);
    EXPECT_EQ(CountJpegScans(stream, 0), 0u);
}

}  // namespace
}  // namespace autorun
