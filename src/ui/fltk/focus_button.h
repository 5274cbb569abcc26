#pragma once
// A push button whose keyboard focus mark follows the window's scale. FLTK draws the mark as a
// dotted line one pixel wide whatever the scale; on a dense screen this button draws the same
// pattern on a grid of scaled pixels, each dot a square of that size, as the menu buttons do.
// At scale 1 the button is FLTK's own.
#include <FL/Fl_Button.H>

namespace autorun {

class FocusButton : public Fl_Button {
public:
    FocusButton(int x, int y, int w, int h, double scale, const char* label = nullptr);

protected:
    void draw() override;

private:
    void DrawFocusDots();

    int dot_;  // the side of one dot in pixels
};

}  // namespace autorun
