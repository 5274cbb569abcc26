#pragma once
// A picture control: shows a JPEG picture at its size (times its scale) from its top-left corner,
// neither stretched nor centred, cut off at the control's edges.
#include <FL/Fl_Widget.H>

#include "ui/fltk/jpeg_picture.h"

namespace autorun {

class PictureBox : public Fl_Widget {
public:
    PictureBox(int x, int y, int w, int h);

    void SetPicture(JpegPicture picture);
    JpegPicture& Picture() { return picture_; }

protected:
    void draw() override;

private:
    JpegPicture picture_;
};

}  // namespace autorun
