#include "actions/action_text.h"

#include "platform/text/text_ops.h"

namespace autorun {

std::string ReplaceLineBreaks(std::string_view text, CodePage cp) {
    return StringReplace(text, "<br>", kLineBreak, cp);
}

std::string TextAfterFirstBracket(std::string_view action) {
    const std::size_t bracket = action.find(']');
    if (bracket == std::string_view::npos) return std::string(action);
    return std::string(action.substr(bracket + 1));
}

std::string DiscNameOf(std::string_view action) {
    const std::size_t bracket = action.find(']');
    const std::size_t nameStart = kDiscChangeMarker.size();
    if (bracket == std::string_view::npos || bracket <= nameStart) return std::string();
    return std::string(action.substr(nameStart, bracket - nameStart));
}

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

std::string ExpandActionTokens(std::string_view action, std::string_view currentDirectory,
                               std::string_view javaExePath) {
    const std::string withShell = replaceTokens(action, "$IE", "explorer");
    const std::string withDirectory = ReplacePathToken(withShell, "$PWD", currentDirectory);
    return ReplacePathToken(withDirectory, "$JAVA", javaExePath);
}

std::string ReplaceExplorerWord(std::string_view commandLine, std::string_view explorerCommand) {
    const std::size_t space = commandLine.find(' ');
    if (space == std::string_view::npos || commandLine.substr(0, space) != "explorer") {
        return std::string(commandLine);
    }
    // Only the program word: "explorer" inside an argument (a folder or document name) is left
    // alone, so that a path is never rewritten into a different one.
    return std::string(explorerCommand).append(commandLine.substr(space));
}

}  // namespace autorun
