#include "ui/fltk/main_window_label.h"

#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cmath>

#include "platform/text/codepage.h"
#include "ui/fltk/fltk_style.h"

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

std::vector<MessageLine> TLabel::Lines() const {
    fl_font(FltkFace(font_), font_.height);
    const auto measure = [](std::string_view text) {
        return static_cast<int>(std::lround(fl_width(text.data(), static_cast<int>(text.size()))));
    };
    return LayoutMessage(AnsiToUtf8(text_, TextCodePage(font_)), w(), measure);
}

void TLabel::draw() {
    fl_push_clip(x(), y(), w(), h());
    if (!transparent_) fl_rectf(x(), y(), w(), h(), ResolveColor(background_));
    const std::vector<MessageLine> lines = Lines();  // leaves the label's font selected
    fl_color(ResolveColor(clWindowText));
    int top = y();
    for (const MessageLine& line : lines) {
        if (top >= y() + h()) break;
        const int length = static_cast<int>(line.text.size());
        const int baseline = top + fl_height() - fl_descent();
        fl_draw(line.text.data(), length, x(), baseline);
        for (const Underline& mark : line.underlines) {
            const int from = x() + static_cast<int>(fl_width(line.text.data(), static_cast<int>(mark.offset)));
            const int width = static_cast<int>(fl_width(line.text.data() + mark.offset, static_cast<int>(mark.length)));
            fl_xyline(from, baseline + 1, from + width - 1);
        }
        top += fl_height();
    }
    fl_pop_clip();
}

// A transparent label has no background of its own: the page behind it is drawn again.
void TLabel::Invalidate() {
    Fl_Window* win = window();
    if (transparent_ && win) {
        win->damage(FL_DAMAGE_ALL, x(), y(), w(), h());
    } else {
        redraw();
    }
}

}  // namespace autorun
