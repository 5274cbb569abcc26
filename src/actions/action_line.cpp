#include "actions/action_line.h"

#include "platform/text/text_ops.h"

namespace autorun {

namespace {

struct ActionToken {
    std::string_view name;
    std::string_view (*value)(const ActionPlaces&);
    bool isPath;  // quoted where it has blanks; the other tokens are words
};

constexpr ActionToken kActionTokens[] = {
    {"$IE", [](const ActionPlaces&) { return kExplorerWord; }, false},
    {"$PWD", [](const ActionPlaces& places) { return std::string_view(places.currentDirectory); }, true},
    {"$JAVA", [](const ActionPlaces& places) { return std::string_view(places.javaExePath); }, true},
};

constexpr std::string_view kLinuxOpener = "xdg-open";

}  // namespace

std::string_view DocumentOpenerOf(HostSystem system) {
    return system == HostSystem::Linux ? kLinuxOpener : kExplorerWord;
}

bool IsDocumentOpener(std::string_view program) { return program == kLinuxOpener || program == kExplorerWord; }

std::string ReplacePathToken(std::string_view text, std::string_view token, std::string_view path) {
    const bool hasBlank = path.find_first_of(" \t") != std::string_view::npos;
    if (!hasBlank) return replaceTokens(text, token, path);
    std::string result;
    bool inQuotes = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text.compare(pos, token.size(), token) == 0) {
            result.append(inQuotes ? std::string(path) : "\"" + std::string(path) + "\"");
            pos += token.size();
            continue;
        }
        if (text[pos] == '"') inQuotes = !inQuotes;
        result += text[pos++];
    }
    return result;
}

std::string ExpandActionTokens(std::string_view action, const ActionPlaces& places) {
    std::string expanded(action);
    for (const ActionToken& token : kActionTokens) {
        expanded = token.isPath ? ReplacePathToken(expanded, token.name, token.value(places))
                                : replaceTokens(expanded, token.name, token.value(places));
    }
    return expanded;
}

std::string ExpandVerifyPath(std::string_view verifyFile, std::string_view currentDirectory) {
    return replaceTokens(verifyFile, "$PWD", currentDirectory);
}

std::string ReplaceExplorerWord(std::string_view commandLine, std::string_view explorerCommand) {
    const std::size_t space = commandLine.find(' ');
    if (space == std::string_view::npos || commandLine.substr(0, space) != kExplorerWord) {
        return std::string(commandLine);
    }
    // Only the program word: "explorer" inside an argument (a folder or document name) is left
    // alone, so that a path is never rewritten into a different one.
    return std::string(explorerCommand).append(commandLine.substr(space));
}

ActionCommandLine BuildActionCommandLine(std::string_view expandedAction, bool command,
                                         std::string_view verifyFileAsWritten, const ActionPlaces& places) {
    if (command) {
        return {places.currentDirectory + "\\" + BackslashesInFirstWord(expandedAction) + " " + std::string(verifyFileAsWritten),
                LaunchMode::Console};
    }
    return {ReplaceExplorerWord(expandedAction, places.explorerCommand), LaunchMode::Normal};
}

}  // namespace autorun
