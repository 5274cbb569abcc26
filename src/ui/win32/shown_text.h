#pragma once
// Texts from a medium's configuration reach Win32 calls only as far as they can be seen: a
// caption, title, button text or hint of millions of characters shows no more than its start,
// and would only ask GDI, the window manager and the tooltip control for work beyond their
// limits.
#include <cstddef>
#include <string>
#include <string_view>

namespace autorun {

inline constexpr std::size_t kLongestShownLine = 2048;      // captions, titles, button texts, hints
inline constexpr std::size_t kLongestShownMessage = 16384;  // word-wrapped texts in a fixed rectangle

// The ANSI text cut to at most `bytes` bytes, never inside a double-byte character.
std::string ShownText(std::string_view ansi, std::size_t bytes = kLongestShownLine);

}  // namespace autorun
