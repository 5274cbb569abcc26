/*
 * Wraps a label's text to a width, keeps the result while text, font and width stay the same, and
 * draws it line by line. Measuring and drawing both use the font FLTK has selected at that moment.
 * Lines() or LayoutLabelText therefore has to select it before DrawLabelLines runs.
 */
#include "ui/fltk/text_lines.h"

#include <FL/fl_draw.H>

#include <cmath>

#include "ui/fltk/fltk_style.h"
#include "ui/fltk/visible_text.h"

namespace autorun {

int MeasuredWidth(std::string_view utf8) {
    return static_cast<int>(std::lround(fl_width(utf8.data(), static_cast<int>(utf8.size()))));
}

std::vector<MessageLine> LayoutLabelText(const std::string& ansi, const FontSpec& font, int width) {
    fl_font(FltkFace(font), font.height);
    return LayoutMessage(AnsiToUtf8(ansi, TextCodePage(font)), width, MeasuredWidth);
}

const std::vector<MessageLine>& LaidOutText::Lines(const std::string& ansi, const FontSpec& font, int width) {
    const bool sameFont = font.height == font_.height && font.bold == font_.bold && font.charset == font_.charset &&
                          font.ansiCodePage == font_.ansiCodePage;
    if (valid_ && sameFont && width == width_ && ansi == ansi_) {
        // A hit skips LayoutLabelText, which selects the font, yet the drawing that follows still
        // measures with it.
        fl_font(FltkFace(font), font.height);
        return lines_;
    }
    // Stays false if a copy below throws, so new lines never pass under the old key.
    valid_ = false;
    lines_ = LayoutLabelText(ansi, font, width);
    ansi_ = ansi;
    font_ = font;
    width_ = width;
    valid_ = true;
    return lines_;
}

void DrawLabelLines(const std::vector<MessageLine>& lines, int left, int top, int width, int bottom, LineAlign align) {
    const int lineHeight = fl_height();
    for (const MessageLine& line : lines) {
        if (top >= bottom) break;
        const std::string_view text = line.text;
        // A 40-pixel text in width 100 at left 10 starts at 10 + 60 / 2 = 40.
        const int x = align == LineAlign::Centre ? left + (width - MeasuredWidth(text)) / 2 : left;
        const int baseline = top + lineHeight - fl_descent();
        DrawVisibleText(text, x, baseline);
        for (const Underline& mark : line.underlines) {
            const int from = x + MeasuredWidth(text.substr(0, mark.offset));
            const int markWidth = MeasuredWidth(text.substr(mark.offset, mark.length));
            DrawVisibleHorizontalLine(from, baseline + 1, from + markWidth - 1);
        }
        top += lineHeight;
    }
}

}  // namespace autorun
