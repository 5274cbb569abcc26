// The JPEG picture: the compiled-in dialog picture, and what libjpeg says about bytes that are
// not a usable JPEG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "ui/fltk/dialog_picture.h"
#include "ui/fltk/jpeg_picture.h"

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
    picture.Draw(0, 0);  // draws nothing, needs nothing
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

}  // namespace
}  // namespace autorun
