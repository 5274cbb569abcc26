/*
 * Keeps a label's text, font and background and paints the text wrapped at the widget's width. The
 * setters store their value and then go through Invalidate, which picks the repaint that suits the
 * background. draw takes its lines from laidOut_, while Lines lays the text out anew for callers
 * outside a paint.
 */
#include "ui/fltk/main_window_label.h"

#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "ui/fltk/fltk_style.h"
#include "ui/fltk/text_lines.h"
#include "ui/fltk/face_guard.h"

namespace autorun {

TLabel::TLabel(int x, int y, int w, int h, const FontSpec& font, bool transparent, TColor background)
    : Fl_Widget(x, y, w, h), font_(font), transparent_(transparent), background_(background) {
    box(FL_NO_BOX);
    labeltype(FL_NO_LABEL);
}

void TLabel::SetText(const std::string& ansi) {
    text_ = ansi;
    Invalidate();
}

void TLabel::SetFontCharset(int charset) {
    font_.charset = charset;
    Invalidate();
}

std::vector<MessageLine> TLabel::Lines() const { return LayoutLabelText(text_, font_, w()); }

void TLabel::draw() {
    DrawGuarded([this] {
        const ClipScope clip(x(), y(), w(), h());
        if (!transparent_) fl_rectf(x(), y(), w(), h(), ResolveColor(background_));
        const std::vector<MessageLine>& lines = laidOut_.Lines(text_, font_, w());  // selects the label's font
        fl_color(ResolveColor(clWindowText));
        DrawLabelLines(lines, x(), y(), w(), y() + h(), LineAlign::Left);
    });
}

// A transparent label has no background of its own: the page behind it is drawn again.
void TLabel::Invalidate() {
    // A label that is in no window yet has nothing to damage, so even a transparent one falls back
    // to redraw().
    Fl_Window* win = window();
    if (transparent_ && win) {
        win->damage(FL_DAMAGE_ALL, x(), y(), w(), h());
    } else {
        redraw();
    }
}

}  // namespace autorun
