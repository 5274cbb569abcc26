#include "ui/fltk/dialog_message.h"

#include <FL/fl_draw.H>

#include "view/font_spec.h"
#include "view/tcolor.h"
#include "ui/fltk/fltk_style.h"

namespace autorun {

MessageLabel::MessageLabel(int x, int y, int w, int h, CodePage ansiCodePage)
    : Fl_Widget(x, y, w, h), font_{kFontHeight, true, kDefaultCharset, ansiCodePage} {
    box(FL_NO_BOX);
    labeltype(FL_NO_LABEL);
}

void MessageLabel::SetText(const std::string& ansi) {
    text_ = ansi;
    RedrawBehind();
}

void MessageLabel::ApplyCharset(int charset) {
    font_.charset = charset;
    RedrawBehind();
}

Fl_Font MessageLabel::Face() const { return FltkFace(font_); }

std::vector<MessageLine> MessageLabel::Lines() const {
    fl_font(Face(), kFontHeight);
    const auto measure = [](std::string_view text) {
        return static_cast<int>(fl_width(text.data(), static_cast<int>(text.size())) + 0.5);
    };
    return LayoutMessage(AnsiToUtf8(text_, TextCodePage(font_)), w(), measure);
}

void MessageLabel::draw() {
    const std::vector<MessageLine> lines = Lines();  // leaves the label's font selected
    const int lineHeight = fl_height();
    const int blockHeight = lineHeight * static_cast<int>(lines.size());
    int top = y() + (h() - blockHeight) / 2;
    fl_push_clip(x(), y(), w(), h());
    fl_color(ResolveColor(clWindowText));
    for (const MessageLine& line : lines) {
        const int length = static_cast<int>(line.text.size());
        const int left = x() + (w() - static_cast<int>(fl_width(line.text.data(), length) + 0.5)) / 2;
        const int baseline = top + lineHeight - fl_descent();
        fl_draw(line.text.data(), length, left, baseline);
        for (const Underline& mark : line.underlines) {
            const int from = left + static_cast<int>(fl_width(line.text.data(), static_cast<int>(mark.offset)));
            const int width = static_cast<int>(fl_width(line.text.data() + mark.offset, static_cast<int>(mark.length)));
            fl_xyline(from, baseline + 1, from + width - 1);
        }
        top += lineHeight;
    }
    fl_pop_clip();
}

// The label has no background of its own: what lies behind it is drawn again with it.
void MessageLabel::RedrawBehind() {
    if (window()) {
        window()->redraw();
    } else {
        redraw();
    }
}

}  // namespace autorun
