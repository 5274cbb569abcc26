// The choice between a page picture and its @2x companion, read from a real archive. The
// pictures are JPEG headers only: the choice reads sizes, never pixels.
#include "launcher/picture_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace autorun {
namespace {

// Start of image and a baseline frame header of the given size: all the choice reads.
std::string JpegHeader(int width, int height) {
    std::string bytes = "\xFF\xD8\xFF\xC0";
    const int fields[] = {0, 11, 8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0};
    for (int field : fields) bytes += static_cast<char>(field);
    return bytes;
}

struct Case {
    const char* name;
    double factor;
    bool withCompanion;
    int companionWidth, companionHeight;
    int density;  // the chosen picture's
};

TEST(ChoosePicture, TakesTheCompanionOnlyWhenDenseAndExactlyTwiceTheSize) {
    const Case cases[] = {
        {"standard screen", 1.0, true, 1200, 800, 1},
        {"1.25: the picture is scaled", 1.25, true, 1200, 800, 1},
        {"1.5", 1.5, true, 1200, 800, 2},
        {"2", 2.0, true, 1200, 800, 2},
        {"3: the companion is scaled", 3.0, true, 1200, 800, 2},
        {"no companion", 2.0, false, 0, 0, 1},
        {"companion one pixel short", 2.0, true, 1199, 800, 1},
        {"companion of the same size", 2.0, true, 600, 400, 1},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        std::vector<test::ZipEntry> entries = {{"image/splash.jpg", JpegHeader(600, 400)}};
        if (c.withCompanion)
            entries.push_back({"image/splash@2x.jpg", JpegHeader(c.companionWidth, c.companionHeight)});
        test::WriteZip(dir / "install.jar", entries);
        ZipReader archive;
        archive.Open(dir / "install.jar");
        const ChosenPicture chosen = ChoosePicture(archive, "image/splash.jpg", c.factor);
        EXPECT_EQ(chosen.density, c.density) << c.name;
        EXPECT_EQ(chosen.jpegBytes, c.density == 2 ? entries[1].bytes : entries[0].bytes) << c.name;
    }
}

TEST(ChoosePicture, NoPictureMeansNoCompanionEither) {
    test::TempDir dir;
    test::WriteZip(dir / "install.jar", {{"image/splash@2x.jpg", JpegHeader(1200, 800)}});
    ZipReader archive;
    archive.Open(dir / "install.jar");
    const ChosenPicture chosen = ChoosePicture(archive, "image/splash.jpg", 2.0);
    EXPECT_TRUE(chosen.jpegBytes.empty());
    EXPECT_EQ(chosen.density, 1);
}

}  // namespace
}  // namespace autorun
