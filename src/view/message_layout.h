#pragma once
// Lays out a dialog message (UTF-8) into lines: hard breaks at LF, CR, CR LF and LF CR, word
// wrap at a pixel width, tabs expanded to every eighth column, and "&" mnemonics ("&x" shows x
// underlined, "&&" shows "&"). Pure arithmetic over a measure function, so that it is tested
// without a display and drawn with whatever measures the text.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace autorun {

// Byte range of an underlined character within a line's text.
struct Underline {
    std::size_t offset = 0;
    std::size_t length = 0;

    bool operator==(const Underline& other) const { return offset == other.offset && length == other.length; }
};

struct MessageLine {
    std::string text;
    std::vector<Underline> underlines;
};

// Width in pixels of a piece of UTF-8 text.
using TextMeasure = std::function<int(std::string_view)>;

// Breaks the text into the lines it is drawn as. A word wider than the line is broken between
// characters; the blanks at a wrapping point are dropped. Every line holds at least one
// character, so a zero or negative width still ends.
std::vector<MessageLine> LayoutMessage(std::string_view utf8, int width, const TextMeasure& measure);

}  // namespace autorun
