#pragma once
// The one rule that turns an action into the command line the launcher starts: the tokens, the
// "explorer" word and the command flag, and the expansion of the verification path. The action
// interpreter runs what it builds; the authoring tool's check reads the same line.
#include <string>
#include <string_view>

#include "platform/host_system.h"
#include "platform/process/process_launch.h"

namespace autorun {

// Where an action's tokens and words lead.
struct ActionPlaces {
    std::string currentDirectory;  // $PWD: the medium's root, without a trailing separator
    std::string javaExePath;       // $JAVA
    std::string explorerCommand;   // what the first word "explorer" starts
};

// The word "$IE" stands for, and the program that opens documents and folders on each system.
inline constexpr std::string_view kExplorerWord = "explorer";
std::string_view DocumentOpenerOf(HostSystem system);  // "xdg-open" or "explorer"
bool IsDocumentOpener(std::string_view program);

// Every token replaced, in the table's order: "$IE" by "explorer", then "$PWD" and "$JAVA" by
// their paths. A path with a blank, a tab or a double quote in it (a medium mounted at
// "/media/user/My Disc") is quoted so that the command line keeps it whole: outside quotes a
// double quote opens before it and closes at the end of its word (so the whole program word is
// quoted, as process creation on Windows wants it); a double quote in the path is written
// twice. Otherwise every replacement is literal. Tokens are case-sensitive.
std::string ExpandActionTokens(std::string_view action, const ActionPlaces& places);

// The verification path with "$PWD" replaced literally (it is a path, never split in words).
std::string ExpandVerifyPath(std::string_view verifyFile, std::string_view currentDirectory);

// A path token replaced as ExpandActionTokens replaces "$PWD" and "$JAVA".
std::string ReplacePathToken(std::string_view text, std::string_view token, std::string_view path);

// The command line of a command on the medium: the current directory, "\", the action with
// its first word's "/" turned to "\", a blank and the verification file. When the directory
// must be quoted (see ExpandActionTokens) the program word is quoted whole.
std::string MediumCommandLine(std::string_view currentDirectory, std::string_view action, std::string_view verifyFile);

// When the first word (the text before the first space) is exactly "explorer", that word
// becomes explorerCommand; any other text, and a text without a space, stays as it is.
std::string ReplaceExplorerWord(std::string_view commandLine, std::string_view explorerCommand);

struct ActionCommandLine {
    std::string text;
    LaunchMode mode = LaunchMode::Normal;
};

// The command line of an action whose tokens are expanded (and whose disc-change marker is
// gone). A command action (`command`) is a program on the disc: its path is relative to the
// disc root, "/" in its first word becomes "\", it gets the verification path as written as its
// last argument, and it runs in a console. Any other action runs as it stands, with the
// "explorer" word replaced.
ActionCommandLine BuildActionCommandLine(std::string_view expandedAction, bool command,
                                         std::string_view verifyFileAsWritten, const ActionPlaces& places);

}  // namespace autorun
