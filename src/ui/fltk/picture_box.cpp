/*
 * Takes a picture over by move and asks for a repaint, which draws it from the control's corner
 * inside a clip of the control's size.
 */
#include "ui/fltk/picture_box.h"
#include "ui/fltk/face_guard.h"

#include <FL/fl_draw.H>

namespace autorun {

PictureBox::PictureBox(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) { box(FL_NO_BOX); }

void PictureBox::SetPicture(JpegPicture picture) {
    picture_ = std::move(picture);
    redraw();
}

void PictureBox::draw() {
    DrawGuarded([this] {
        const ClipScope clip(x(), y(), w(), h());
        picture_.Draw(x(), y(), w(), h());
    });
}

}  // namespace autorun
