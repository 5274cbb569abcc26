// The Windows picture, scaled for a dense screen (smoothed to the factor) or not: kept only as
// large as its place on the page can show.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string_view>

#include "view/dialog_picture.h"
#include "ui/win32/jpeg_picture.h"

namespace autorun {
namespace {

TEST(JpegPictureWin, APictureKeepsOnlyWhatItsPlaceShows) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::string_view bytes(reinterpret_cast<const char*>(kDialogPicture), kDialogPictureSize);  // 450 x 333
    struct Case {
        double scale;
        int shownWidth, shownHeight;
        int width, height;
    };
    const Case cases[] = {
        {1.0, 100, 100, 100, 100},  // at its own size too, only what the place shows
        {1.0, 0x7FFF, 0x7FFF, 450, 333},
        {2.0, 0x7FFF, 0x7FFF, 900, 666},
        {2.0, 620, 440, 620, 440},
        {1.25, 1000, 300, 563, 300},
        {4.0, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const JpegPicture picture(bytes, c.scale, c.shownWidth, c.shownHeight);
        EXPECT_EQ(picture.Width(), c.width) << c.scale << " " << c.shownWidth;
        EXPECT_EQ(picture.Height(), c.height) << c.scale << " " << c.shownHeight;
    }
    CoUninitialize();
}

}  // namespace
}  // namespace autorun
