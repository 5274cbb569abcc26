#pragma once
// Texts from a medium's configuration go to the X server only as far as they can be seen. A
// line of millions of characters would make one drawing request larger than the server takes
// (Xlib then ends the program) and place glyphs beyond the 16-bit coordinates of the
// protocol; a title, label or tooltip of that size makes property or window requests as large.
#include <string>
#include <string_view>

namespace autorun {

// Labels, titles and tooltips longer than this are cut: no screen shows more of them.
inline constexpr std::size_t kLongestShownLabel = 2048;

// The text cut to at most `bytes` bytes, at a UTF-8 character boundary.
std::string_view CutUtf8(std::string_view utf8, std::size_t bytes = kLongestShownLabel);

// Draws one line of UTF-8 text in the selected font with its start at `x` and its baseline at
// `baseline`, as fl_draw does, but hands over only the characters inside the current clip.
void DrawVisibleText(std::string_view utf8, int x, int baseline);

// A horizontal line from `from` to `to` (inclusive) at `y`, cut to the current clip.
void DrawVisibleHorizontalLine(int from, int y, int to);

}  // namespace autorun
