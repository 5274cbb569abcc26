#pragma once
// The text rules of action strings: line breaks, the markers and the disc name. Pure functions
// on byte strings (positions in bytes, searches exact). The tokens are action_line.h's.
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace autorun {

// Line feed then carriage return: what "<br>" and "\n" become in texts shown to the user.
inline constexpr std::string_view kLineBreak = "\n\r";

inline constexpr std::string_view kExitAction = "$EXIT$";
inline constexpr std::string_view kDialogMarker = "[DIALOG]";
inline constexpr std::string_view kDiscChangeMarker = "[DISKCHANGE:";

// Every "<br>", in any case, replaced by a line break.
std::string ReplaceLineBreaks(std::string_view text, CodePage cp);

// The text after the first "]"; the whole text when there is none.
std::string TextAfterFirstBracket(std::string_view action);

// The disc name of a "[DISKCHANGE:name]..." action: the bytes from the one after the marker's
// length up to the first "]". Empty when there is no "]" or it comes no later than that byte.
std::string DiscNameOf(std::string_view action);

}  // namespace autorun
