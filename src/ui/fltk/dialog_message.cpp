/*
 * Draws a dialog's message as wrapped, centred lines over whatever lies behind it. Setting the
 * text or character set only stores it and asks for a redraw; the lines follow from text, font and
 * width at drawing time.
 */
#include "ui/fltk/dialog_message.h"

#include <FL/fl_draw.H>

#include "view/display_scale.h"
#include "view/font_spec.h"
#include "view/tcolor.h"
#include "ui/fltk/fltk_style.h"
#include "ui/fltk/text_lines.h"
#include "ui/fltk/face_guard.h"

namespace autorun {

MessageLabel::MessageLabel(int x, int y, int w, int h, const FontSpec& font, double scale)
    : Fl_Widget(x, y, w, h), font_{ScaledLength(font.height, scale), font.bold, font.charset, font.ansiCodePage} {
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

std::vector<MessageLine> MessageLabel::Lines() const { return LayoutLabelText(text_, font_, w()); }

void MessageLabel::draw() {
    DrawGuarded([this] {
        const std::vector<MessageLine>& lines = laidOut_.Lines(text_, font_, w());  // selects the label's font
        // Must come after the layout, because fl_height() measures the font selected there.
        const int blockHeight = fl_height() * static_cast<int>(lines.size());
        const ClipScope clip(x(), y(), w(), h());
        fl_color(ResolveColor(clWindowText));
        // With a height of 193 and two lines of 16, the block starts (193 - 32) / 2 = 80 below the
        // top. A block taller than the label gets a negative offset and is clipped at both ends.
        DrawLabelLines(lines, x(), y() + (h() - blockHeight) / 2, w(), y() + h(), LineAlign::Centre);
    });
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
