#pragma once
// Word-wrapped text as the launcher's labels draw it: laid out with FLTK's measure in the
// label's font, drawn line under line in the current colour with "&" mnemonics underlined.
// Both the component page's labels and the dialogs' messages use it, so that both measure,
// round and underline alike.
#include <string>
#include <string_view>
#include <vector>

#include "view/font_spec.h"
#include "view/message_layout.h"

namespace autorun {

// The width of UTF-8 text in the selected font, rounded to the nearest pixel.
int MeasuredWidth(std::string_view utf8);

// Selects the font and lays out ANSI text (decoded in the font's code page) at a width. The
// font stays selected.
std::vector<MessageLine> LayoutLabelText(const std::string& ansi, const FontSpec& font, int width);

// The lines of a label's text, laid out again only when its text, font or width changes: a
// text of megabytes is laid out once, not at every paint. Lines() selects the font, as
// LayoutLabelText does.
class LaidOutText {
public:
    const std::vector<MessageLine>& Lines(const std::string& ansi, const FontSpec& font, int width);

private:
    bool valid_ = false;
    std::string ansi_;
    FontSpec font_;
    int width_ = 0;
    std::vector<MessageLine> lines_;
};

enum class LineAlign { Left, Centre };

// Draws laid-out lines in the selected font and colour from `top`, each at `left` or centred in
// the `width` pixels from it, stopping below `bottom`.
void DrawLabelLines(const std::vector<MessageLine>& lines, int left, int top, int width, int bottom, LineAlign align);

}  // namespace autorun
