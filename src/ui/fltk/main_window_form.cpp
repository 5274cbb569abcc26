// The main window as the model configures it: sizes, texts and pictures in configured pixels,
// drawn at the window's scale factor.
#include <FL/Fl_Group.H>

#include <algorithm>

#include "ui/fltk/jpeg_picture.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/main_window_label.h"
#include "ui/fltk/picture_box.h"
#include "view/placement.h"

namespace autorun {

namespace {

// Pages and pictures take any size from 0 up; the window's own size is limited separately.
// A part of the window is never larger than the largest window (X's rectangles are 16 bits).
int PartSide(int side) { return std::clamp(side, 0, kLargestWindowSide); }

}  // namespace

void TInstallWindows::SetHeight(SizedPart part, std::int32_t configured) {
    const int height = Scaled(configured);
    auto setPart = [height](Fl_Widget& widget) { widget.size(widget.w(), PartSide(height)); };
    switch (part) {
        case SizedPart::Window: SetOuterHeight(height); break;
        case SizedPart::Page1: setPart(*Page1); break;
        case SizedPart::Page2: setPart(*Page2); break;
        case SizedPart::BgImage1: setPart(*bgImage1); break;
        case SizedPart::BgImage2: setPart(*bgImage2); break;
    }
}

void TInstallWindows::SetWidth(SizedPart part, std::int32_t configured) {
    const int width = Scaled(configured);
    auto setPart = [width](Fl_Widget& widget) { widget.size(PartSide(width), widget.h()); };
    switch (part) {
        case SizedPart::Window: SetOuterWidth(width); break;
        case SizedPart::Page1: setPart(*Page1); break;
        case SizedPart::Page2: setPart(*Page2); break;
        case SizedPart::BgImage1: setPart(*bgImage1); break;
        case SizedPart::BgImage2: setPart(*bgImage2); break;
    }
}

void TInstallWindows::SetDialogTitleText(const std::string& text) { lbDialogTitle->SetText(text); }
void TInstallWindows::SetCompInfoText(const std::string& text) { lbCompInfo->SetText(text); }

void TInstallWindows::SetPicture(int image, const std::string& jpegBytes, int density) {
    JpegPicture picture(reinterpret_cast<const unsigned char*>(jpegBytes.data()), jpegBytes.size());
    picture.SetScale(scale_ / density);
    (image == 1 ? bgImage1 : bgImage2)->SetPicture(std::move(picture));
}

}  // namespace autorun
