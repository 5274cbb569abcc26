#include "ui/fltk/focus_button.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "view/display_scale.h"
#include "view/keyboard_focus.h"

namespace autorun {

FocusButton::FocusButton(int x, int y, int w, int h, double scale, const char* label)
    : Fl_Button(x, y, w, h, label), dot_(ScaledLength(1, scale)) {}

void FocusButton::draw() {
    if (dot_ == 1 || Fl::focus() != this || !Fl::visible_focus()) return Fl_Button::draw();
    // FLTK's own mark is drawn only while visible focus is on: it is off for this drawing alone.
    Fl::visible_focus(0);
    Fl_Button::draw();
    Fl::visible_focus(1);
    DrawFocusDots();
}

// Where and in which colour FLTK draws its mark: inside the box's frame, one (scaled) pixel
// short of its right and bottom edges, in the colour that contrasts with the button's.
void FocusButton::DrawFocusDots() {
    const Fl_Boxtype frame = box();
    const int left = x() + Fl::box_dx(frame), top = y() + Fl::box_dy(frame);
    const int columns = (w() - Fl::box_dw(frame)) / dot_ - 1, rows = (h() - Fl::box_dh(frame)) / dot_ - 1;
    fl_color(fl_contrast(FL_BLACK, color()));
    CallOutlineDots(FocusMarkRect{0, 0, columns - 1, rows - 1},
                    [&](int column, int row) { fl_rectf(left + column * dot_, top + row * dot_, dot_, dot_); });
}

}  // namespace autorun
