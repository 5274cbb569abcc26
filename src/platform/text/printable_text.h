#pragma once
// Text from a medium made safe to show on a terminal: a key name, a value or a file name may
// hold an escape sequence (a window title, a cleared screen) that must reach no terminal as such.
#include <string>
#include <string_view>

namespace autorun {

// The UTF-8 text with every control character written out as an escape: tab, carriage return
// and line feed as \t, \r and \n, the other C0 controls and DEL as \xNN, the C1 controls
// (U+0080 to U+009F) as \u00NN, and each byte that is no part of valid UTF-8 as \xNN. Every
// other character, the backslash included, stays as it is. With keepLineFeeds a line feed stays
// a line feed (for a message of several lines of our own).
std::string PrintableText(std::string_view utf8, bool keepLineFeeds = false);

}  // namespace autorun
