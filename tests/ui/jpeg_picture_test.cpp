// The JPEG picture: the compiled-in dialog picture, and what libjpeg says about bytes that are
// not a usable JPEG.
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "pixels.h"
#include "platform/error.h"
#include "view/dialog_picture.h"
#include "ui/fltk/jpeg_picture.h"
#include "ui/fltk/picture_box.h"
#include "view/jpeg_decoder.h"
#include "view/picture_scaling.h"

namespace autorun {
namespace {

std::vector<unsigned char> DialogPictureBytes() {
    return std::vector<unsigned char>(kDialogPicture, kDialogPicture + kDialogPictureSize);
}

// Offset of the first marker 0xFF <code>, or npos.
std::size_t FindMarker(const std::vector<unsigned char>& bytes, unsigned char code) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == code) return i;
    }
    return std::string::npos;
}

std::string ErrorOf(const std::vector<unsigned char>& bytes) {
    try {
        JpegPicture picture(bytes);
        picture.Decode();
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

TEST(JpegPicture, DialogPictureIsABaseline450By333RgbJpeg) {
    const std::vector<unsigned char> bytes = DialogPictureBytes();
    const std::size_t sof0 = FindMarker(bytes, 0xC0);
    ASSERT_NE(sof0, std::string::npos) << "no baseline frame header";
    EXPECT_EQ(FindMarker(bytes, 0xC2), std::string::npos) << "progressive";
    ASSERT_LT(sof0 + 9, bytes.size());
    EXPECT_EQ(bytes[sof0 + 4], 8) << "bits per sample";
    EXPECT_EQ(bytes[sof0 + 9], 3) << "components";

    JpegPicture picture(bytes);
    EXPECT_EQ(picture.Width(), 450);
    EXPECT_EQ(picture.Height(), 333);
    EXPECT_NO_THROW(picture.Decode());
}

TEST(JpegPicture, BytesThatAreNotAJpegFailWithLibjpegsCode) {
    // An empty ZIP archive (its end record) and the start of a PNG file.
    const std::vector<unsigned char> zip = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    EXPECT_EQ(ErrorOf(zip), "JPEG error #53");
    EXPECT_EQ(ErrorOf(png), "JPEG error #53");
    EXPECT_THROW(JpegPicture(zip.data(), zip.size()), Error);  // already when it is made
}

TEST(JpegPicture, EmptyBufferIsAnEmptyPictureWithoutError) {
    JpegPicture picture(std::vector<unsigned char>{});
    EXPECT_TRUE(picture.Empty());
    EXPECT_NO_THROW(picture.Decode());
    picture.Draw(0, 0, 10, 10);  // draws nothing, needs nothing
    EXPECT_TRUE(JpegPicture().Empty());
}

TEST(JpegPicture, StreamCutInsideTheImageDataStillDecodes) {
    std::vector<unsigned char> bytes = DialogPictureBytes();
    const std::size_t scan = FindMarker(bytes, 0xDA);
    ASSERT_NE(scan, std::string::npos);
    bytes.resize(scan + (bytes.size() - scan) / 2);
    JpegPicture picture(bytes);
    EXPECT_NO_THROW(picture.Decode());
}

TEST(JpegPicture, StreamCutInsideTheHeaderFails) {
    std::vector<unsigned char> bytes = DialogPictureBytes();
    bytes.resize(FindMarker(bytes, 0xC0) + 4);
    EXPECT_EQ(ErrorOf(bytes).rfind("JPEG error #", 0), 0u) << ErrorOf(bytes);
}

TEST(JpegPicture, HugeDeclaredSizeIsRefusedNotAllocated) {
    std::vector<unsigned char> bytes = DialogPictureBytes();
    const std::size_t sof0 = FindMarker(bytes, 0xC0);
    for (const std::size_t at : {sof0 + 5, sof0 + 6, sof0 + 7, sof0 + 8}) bytes[at] = 0xFF;  // 65535 x 65535
    EXPECT_EQ(ErrorOf(bytes).rfind("JPEG error #", 0), 0u) << ErrorOf(bytes);
}

// A uniform picture of four-component samples, written by libjpeg as CMYK or YCCK; with
// `adobe` false the Adobe segment (which marks the samples as inverted) is left out.
std::vector<unsigned char> InkJpeg(J_COLOR_SPACE stored, bool adobe, const unsigned char (&sample)[4]) {
    constexpr int kSide = 16;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = kSide;
    info.image_height = kSide;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row;
    for (int x = 0; x < kSide; ++x) row.insert(row.end(), sample, sample + 4);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> bytes(out, out + outSize);
    std::free(out);
    return bytes;
}

// Ink pictures are drawn in their colours, not left out (the page would stay grey).
TEST(JpegPicture, CmykAndYcckPicturesAreDrawnInRgb) {
    struct Case {
        const char* what;
        J_COLOR_SPACE stored;
        bool adobe;
        unsigned char sample[4];
        test::Rgb expected;
    };
    const Case cases[] = {
        // Adobe's inverted samples: 255 is no ink.
        {"CMYK, full cyan", JCS_CMYK, true, {0, 255, 255, 255}, {0, 255, 255}},
        {"CMYK, half black", JCS_CMYK, true, {255, 255, 255, 128}, {128, 128, 128}},
        {"YCCK, full magenta", JCS_YCCK, true, {255, 0, 255, 255}, {255, 0, 255}},
        {"YCCK, yellow under some black", JCS_YCCK, true, {255, 255, 0, 200}, {200, 200, 0}},
        // Without the Adobe segment the samples are plain ink amounts.
        {"CMYK without the Adobe segment, full yellow", JCS_CMYK, false, {0, 0, 255, 0}, {255, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fl_Window window(40, 40);
        auto* box = new PictureBox(0, 0, 40, 40);
        window.end();
        box->SetPicture(JpegPicture(InkJpeg(c.stored, c.adobe, c.sample)));
        EXPECT_NO_THROW(box->Picture().Decode());
        test::ShowAndDraw(window);
        const test::Rgb seen = test::Pixels::Capture(window).At(8, 8);
        EXPECT_NEAR(seen.r, c.expected.r, 6) << seen;
        EXPECT_NEAR(seen.g, c.expected.g, 6) << seen;
        EXPECT_NEAR(seen.b, c.expected.b, 6) << seen;
    }
}

}  // namespace
}  // namespace autorun

namespace autorun {
namespace {

TEST(JpegPicture, DoubleSizeDialogPictureIsTheSameDrawingAt900By666) {
    JpegPicture picture(
        std::vector<unsigned char>(kDialogPictureDouble, kDialogPictureDouble + kDialogPictureDoubleSize));
    EXPECT_EQ(picture.Width(), 900);
    EXPECT_EQ(picture.Height(), 666);
    EXPECT_NO_THROW(picture.Decode());
}

// The dialog picture's black band ends at y = 52: scaled, it reaches further down, smoothly.
TEST(JpegPicture, AScaledPictureIsDrawnLargerFromTheSameCorner) {
    struct Case {
        double scale;
        int y;       // a row just inside the scaled band
        int belowY;  // a row below it
    };
    const Case cases[] = {{1.0, 48, 58}, {1.25, 62, 70}, {2.0, 100, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Fl_Window window(240, 160);
        auto* box = new PictureBox(0, 0, 240, 160);
        window.end();
        JpegPicture picture(DialogPictureBytes());
        picture.SetScale(c.scale);
        box->SetPicture(std::move(picture));
        test::ShowAndDraw(window);
        const test::Pixels pixels = test::Pixels::Capture(window);
        EXPECT_LT(pixels.At(230, c.y).g, 40) << "band";
        EXPECT_GT(pixels.At(230, c.belowY).g, 150) << "field";
    }
}

}  // namespace
}  // namespace autorun

namespace autorun {
namespace {

// A box far larger than its window (and a picture larger than the window) makes only the
// pixels the window shows, at its own size and scaled, and draws them as the whole picture.
TEST(JpegPicture, OnlyThePartTheWindowShowsIsMade) {
    const std::vector<unsigned char> bytes = DialogPictureBytes();  // 450 x 333
    std::vector<unsigned char> whole(450 * 333 * 3);
    ASSERT_EQ(DecodeJpegRgb(bytes.data(), bytes.size(), 450, 333, whole.data()), 0);
    for (const double scale : {1.0, 2.0, 0.75}) {
        SCOPED_TRACE(scale);
        Fl_Window window(240, 160);
        auto* box = new PictureBox(0, 0, 2000, 1500);
        window.end();
        JpegPicture picture(bytes);
        picture.SetScale(scale);
        box->SetPicture(std::move(picture));
        test::ShowAndDraw(window);
        EXPECT_EQ(box->Picture().MadeWidth(), 240);
        EXPECT_EQ(box->Picture().MadeHeight(), 160);
        const test::Pixels shown = test::Pixels::Capture(window);
        // The whole picture scaled (or not), then cut: what was drawn before only the part was made.
        const int width = ScaledPictureSide(450, scale), height = ScaledPictureSide(333, scale);
        const std::vector<unsigned char> expected =
            scale == 1.0 ? whole : ScaleRgb(whole.data(), 450, 333, scale, width, height);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{120, 40}, std::pair{239, 159}, std::pair{200, 100}}) {
            const unsigned char* rgb = &expected[(static_cast<std::size_t>(y) * width + x) * 3];
            EXPECT_EQ(shown.At(x, y), (test::Rgb{rgb[0], rgb[1], rgb[2]})) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace autorun
