/*
 * Checks three text helpers against tables of input and expected output. One replaces tokens
 * literally, one replaces while ignoring case under a given code page, and one turns slashes only
 * in the first word. Each table mixes ordinary text with edge cases such as empty input and an
 * empty search string.
 */
#include "platform/text/text_ops.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace autorun {
namespace {

using Case = std::tuple<std::string, std::string, std::string, std::string>;  // text, token, replacement, result

TEST(TextOps, ReplaceTokensIsLiteralAndCaseSensitive) {
    // The scan goes left to right and resumes after each match, so "aaa" with "aa" gives "xa".
    // Inserted text is not searched again, or "$PWD" replaced by "$PWD$PWD" would never end. An
    // empty token changes nothing.
    const std::vector<Case> cases = {
        {"a/b/c", "/", "\\", "a\\b\\c"},
        {"aaa", "aa", "x", "xa"},
        {"ab", "", "x", "ab"},
        {"$PWD", "$PWD", "$PWD$PWD", "$PWD$PWD"},
        {"$ie", "$IE", "explorer", "$ie"},
        {"", "x", "y", ""},
        {"x$PWD\\a$PWD", "$PWD", "/m", "x/m\\a/m"},
    };
    for (const auto& [text, token, replacement, result] : cases) {
        EXPECT_EQ(replaceTokens(text, token, replacement), result) << text << " / " << token;
    }
}

TEST(TextOps, StringReplaceIgnoresCaseAndKeepsTheRest) {
    const std::vector<Case> cases = {
        {"Insert Disk 2 or DISK 3", "disk", "disc", "Insert disc 2 or disc 3"},
        {"diskette", "disk", "disc", "discette"},
        {"[DIALOG]Line 1<br>Line 2<BR>[dialog]", "<br>", "\n\r", "[DIALOG]Line 1\n\rLine 2\n\r[dialog]"},
        {"abc", "", "x", "abc"},
        {"First\\nSecond\\N", "\\n", "\n\r", "First\n\rSecond\n\r"},
        {"\xE4pfel \xC4PFEL", "\xC4pfel", "x", "x x"},  // accented letters fold in code page 1252
    };
    for (const auto& [text, pattern, replacement, result] : cases) {
        EXPECT_EQ(StringReplace(text, pattern, replacement, 1252), result) << text;
    }
}

TEST(TextOps, StringReplaceNeverMatchesInsideADoubleByteCharacter) {
    // 0x83 0x41 is one katakana character in code page 932; its second byte is an "A".
    EXPECT_EQ(StringReplace("\x83"
                            "Aa",
                            "a", "-", 932),
              "\x83"
              "A-");
    // Code page 1252 has single-byte characters only, so the same 0x41 is now a letter of its own
    // and matches "a".
    EXPECT_EQ(StringReplace("\x83"
                            "Aa",
                            "a", "-", 1252),
              "\x83--");
}

TEST(TextOps, BackslashesInFirstWordTurnsOnlyTheFirstWordsSlashes) {
    // A leading space makes the first word empty, so " x/y" keeps its slash.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tools/setup.exe -dir a/b", "tools\\setup.exe -dir a/b"},
        {"a/b", "a\\b"},
        {" x/y", " x/y"},
        {"", ""},
    };
    for (const auto& [text, result] : cases) EXPECT_EQ(BackslashesInFirstWord(text), result) << text;
}

}  // namespace
}  // namespace autorun
