#pragma once
// TLabel: the component page's text labels. Fixed size, text word-wrapped at the label's width
// and drawn line under line from its top-left corner, cut off at its edges; line breaks (LF,
// CR, or a pair of them) are kept and "&" marks a mnemonic as in the dialogs. A transparent
// label shows the page through; an opaque one fills its rectangle first.
#include <FL/Fl_Widget.H>

#include <string>
#include <vector>

#include "ui/fltk/text_lines.h"
#include "view/font_spec.h"
#include "view/message_layout.h"
#include "view/tcolor.h"

namespace autorun {

class TLabel : public Fl_Widget {
public:
    // Opaque labels fill with `background`; transparent ones ignore it.
    TLabel(int x, int y, int w, int h, const FontSpec& font, bool transparent, TColor background = clWhite);

    const std::string& Text() const { return text_; }
    void SetText(const std::string& ansi);

    const FontSpec& Font() const { return font_; }
    void SetFontCharset(int charset);

    // The lines as drawn (measured with the label's font).
    std::vector<MessageLine> Lines() const;

protected:
    void draw() override;

private:
    void Invalidate();

    std::string text_;
    LaidOutText laidOut_;  // for drawing
    FontSpec font_;
    bool transparent_;
    TColor background_;
};

}  // namespace autorun
