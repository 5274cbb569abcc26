#pragma once
// A dialog's message: a transparent label of fixed size, "MS Sans Serif" 13 px (times the
// dialog's scale) bold in the window-text colour. The text (ANSI bytes) is word-wrapped at the label's width, each line is
// centred, the block of lines is centred vertically and cut off at the label's edges.
#include <FL/Fl_Widget.H>

#include <string>
#include <vector>

#include "ui/fltk/text_lines.h"
#include "view/font_spec.h"
#include "view/message_layout.h"

namespace autorun {

class MessageLabel : public Fl_Widget {
public:
    MessageLabel(int x, int y, int w, int h, const FontSpec& font, double scale = 1.0);

    void SetText(const std::string& ansi);
    const std::string& Text() const { return text_; }

    // Sets the character set of the label's font; its other font properties stay.
    void ApplyCharset(int charset);
    int Charset() const { return font_.charset; }
    Fl_Font Face() const;
    int FontHeight() const { return font_.height; }

    // The lines as they are drawn (measured with the label's font).
    std::vector<MessageLine> Lines() const;

protected:
    void draw() override;

private:
    void RedrawBehind();

    std::string text_;
    LaidOutText laidOut_;  // for drawing
    FontSpec font_;
};

}  // namespace autorun
