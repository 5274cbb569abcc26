#include "actions/action_line.h"

#include <utility>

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

namespace {

bool NeedsQuotes(std::string_view path) { return path.find_first_of(" \t\"") != std::string_view::npos; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Writes a command line of text and paths. A path that must be quoted gets a double quote
// before it (unless it stands in the text's own quotes) that closes at the end of its word;
// its own double quotes are written twice.
class QuotingWriter {
public:
    void Path(std::string_view path) {
        if (!NeedsQuotes(path)) {
            result_ += path;
            return;
        }
        if (!inQuotes_ && !ours_) result_ += '"';
        ours_ = ours_ || !inQuotes_;
        result_ += replaceTokens(path, "\"", "\"\"");
    }

    void Char(char c) {
        if (ours_ && IsBlank(c)) {
            result_ += '"';
            ours_ = false;
        } else if (ours_ && c == '"') {
            // The word goes on in the text's own quotes: ours stands for the one they open.
            ours_ = false;
            inQuotes_ = true;
            return;
        } else if (c == '"') {
            inQuotes_ = !inQuotes_;
        }
        result_ += c;
    }

    void Text(std::string_view text) {
        for (const char c : text) Char(c);
    }

    std::string Finish() {
        if (ours_) result_ += '"';
        ours_ = false;
        return std::move(result_);
    }

private:
    std::string result_;
    bool inQuotes_ = false;  // inside the text's own quotes
    bool ours_ = false;      // inside a quote opened before a path
};

}  // namespace

std::string ReplacePathToken(std::string_view text, std::string_view token, std::string_view path) {
    if (!NeedsQuotes(path) || token.empty()) return replaceTokens(text, token, path);
    QuotingWriter writer;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text.compare(pos, token.size(), token) == 0) {
            writer.Path(path);
            pos += token.size();
        } else {
            writer.Char(text[pos++]);
        }
    }
    return writer.Finish();
}

std::string MediumCommandLine(std::string_view currentDirectory, std::string_view action, std::string_view verifyFile) {
    QuotingWriter writer;
    writer.Path(currentDirectory);
    writer.Char('\\');
    writer.Text(BackslashesInFirstWord(action));
    writer.Char(' ');
    writer.Text(verifyFile);
    return writer.Finish();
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
        return {MediumCommandLine(places.currentDirectory, expandedAction, verifyFileAsWritten), LaunchMode::Console};
    }
    return {ReplaceExplorerWord(expandedAction, places.explorerCommand), LaunchMode::Normal};
}

}  // namespace autorun
