#include "ui/fltk/picture_box.h"
#include "ui/fltk/face_guard.h"

#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace autorun {

PictureBox::PictureBox(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) { box(FL_NO_BOX); }

void PictureBox::SetPicture(JpegPicture picture) {
    picture_ = std::move(picture);
    redraw();
}

void PictureBox::draw() {
    DrawGuarded([this] {
        const ClipScope clip(x(), y(), w(), h());
        // A box may be configured far larger than the window: a scaled picture is made only
        // for the part the window can show.
        const Fl_Window* win = window();
        const int shownWidth = win ? std::clamp(win->w() - x(), 0, w()) : w();
        const int shownHeight = win ? std::clamp(win->h() - y(), 0, h()) : h();
        picture_.Draw(x(), y(), shownWidth, shownHeight);
    });
}

}  // namespace autorun
