#pragma once
// Byte-string operations shared by configuration loading and action interpretation. Positions
// count bytes; searches are exact and case-sensitive unless a function says otherwise.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace autorun {

// True when `token` occurs in `text` (an empty token is never found).
bool Contains(std::string_view text, std::string_view token);

// Every occurrence of `token` replaced, left to right, never overlapping; the replacement is
// not searched again. An empty token leaves the text unchanged.
std::string replaceTokens(std::string_view text, std::string_view token, std::string_view replacement);

// Every occurrence of `pattern` replaced, ignoring case by the code page's upper-casing; a
// match never begins inside a multi-byte character. Outside the matches the text keeps its case.
std::string StringReplace(std::string_view text, std::string_view pattern, std::string_view replacement, CodePage cp);

// "/" turned into "\" in the first word (the text before the first space); the rest unchanged.
std::string BackslashesInFirstWord(std::string_view text);

// ASCII letters to lower case, other bytes unchanged.
std::string AsciiLower(std::string_view text);

}  // namespace autorun
