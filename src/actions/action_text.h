#pragma once
// The text rules of action strings: line breaks, the disc-change marker, the tokens and the
// "explorer" word. Pure functions on byte strings (positions in bytes, searches exact).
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

// Every token replaced by a path. A path with a blank, a tab or a double quote in it (a medium
// mounted at "/media/user/My Disc") is quoted so that the command line keeps it whole: outside
// quotes a double quote opens before it and closes at the end of its word (so the whole
// program word is quoted, as process creation on Windows wants it); a double quote in the
// path is written twice. Otherwise the replacement is literal.
std::string ReplacePathToken(std::string_view text, std::string_view token, std::string_view path);

// The command line of a command on the medium: the current directory, "\", the action with
// its first word's "/" turned to "\" (PathMod), a blank and the verification file. When the
// directory must be quoted (see above) the program word is quoted whole.
std::string MediumCommandLine(std::string_view currentDirectory, std::string_view action,
                              std::string_view verifyFile);

// "$IE" -> "explorer", then "$PWD" -> currentDirectory, then "$JAVA" -> javaExePath.
std::string ExpandActionTokens(std::string_view action, std::string_view currentDirectory,
                               std::string_view javaExePath);

// When the first word (the text before the first space) is exactly "explorer", that word
// becomes explorerCommand; any other text, and a text without a space, stays as it is.
std::string ReplaceExplorerWord(std::string_view commandLine, std::string_view explorerCommand);

}  // namespace autorun
