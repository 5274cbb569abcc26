/*
 * Searches and rewrites byte strings. The replacing functions share one scheme: they copy the text
 * between matches, then the replacement, into a new string, while `start` marks where the uncopied
 * rest begins. StringReplace searches upper-cased copies but copies from the original text.
 */
#include "platform/text/text_ops.h"

namespace autorun {

bool Contains(std::string_view text, std::string_view token) {
    return !token.empty() && text.find(token) != std::string_view::npos;
}

std::string replaceTokens(std::string_view text, std::string_view token, std::string_view replacement) {
    if (token.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t p = text.find(token); p != std::string_view::npos; p = text.find(token, start)) {
        result.append(text.substr(start, p - start)).append(replacement);
        // With token "aa", replacement "x" and text "aaa", the match at 0 moves `start` to 2;
        // nothing more is found, and the rest "a" makes "xa".
        start = p + token.size();
    }
    result.append(text.substr(start));
    return result;
}

namespace {

// The first position at or after `from` where `upperPattern` matches `upperText` and that is
// the start of a character of `text`; npos when there is none.
std::size_t FindAtCharStart(std::string_view text, std::string_view upperText, std::string_view upperPattern,
                            std::size_t from, CodePage cp) {
    std::size_t pos = from;
    while (pos < text.size()) {
        if (upperText.compare(pos, upperPattern.size(), upperPattern) == 0) return pos;
        // Whole characters are stepped over, so a trail byte equal to the pattern's first byte
        // can't begin a match.
        pos += CharLengthAt(text, pos, cp);
    }
    return std::string_view::npos;
}

}  // namespace

std::string StringReplace(std::string_view text, std::string_view pattern, std::string_view replacement, CodePage cp) {
    if (pattern.empty() || text.empty()) return std::string(text);
    // Positions found in `upperText` are used on `text`, and `pattern.size()` stands for the
    // length of the upper-cased pattern: this needs AnsiUpper to keep the number of bytes.
    const std::string upperText = AnsiUpper(text, cp);
    const std::string upperPattern = AnsiUpper(pattern, cp);
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t p = FindAtCharStart(text, upperText, upperPattern, 0, cp); p != std::string_view::npos;
         p = FindAtCharStart(text, upperText, upperPattern, start, cp)) {
        result.append(text.substr(start, p - start)).append(replacement);
        start = p + pattern.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string BackslashesInFirstWord(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return replaceTokens(text, "/", "\\");
    // The space stays with the rest: "a/b c/d" becomes "a\b c/d".
    return replaceTokens(text.substr(0, space), "/", "\\") + std::string(text.substr(space));
}

std::string AsciiLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

}  // namespace autorun
