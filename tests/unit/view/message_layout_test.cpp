// Message layout with a measure of 10 pixels per character: line breaks, word wrap, tabs and
// "&" mnemonics, without a display.
#include <gtest/gtest.h>

#include "view/message_layout.h"

namespace autorun {
namespace {

// Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx, so the two bytes
// "\xC3\xA9" count as one character.
int CodePoints(std::string_view text) {
    int count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Ten per character makes the arithmetic plain: a width of 100 holds exactly ten characters,
// whatever their byte length.
const TextMeasure kTenPerCharacter = [](std::string_view text) { return 10 * CodePoints(text); };

std::vector<std::string> Texts(std::string_view message, int width) {
    std::vector<std::string> texts;
    for (const MessageLine& line : LayoutMessage(message, width, kTenPerCharacter)) texts.push_back(line.text);
    return texts;
}

using Lines = std::vector<std::string>;

// "\r\n" and "\n\r" are each one break, while the same character twice is two. Pairs are taken
// from the left: in "\n\r\r" the first two bytes are one break and the last "\r" another, which
// gives one empty line between the words. The width of 1000 keeps word wrap out of these cases.
TEST(MessageLayout, EachKindOfLineBreakBreaksOnce) {
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"Insert\n\rdisc", {"Insert", "disc"}},
        {"Insert\r\ndisc", {"Insert", "disc"}},
        {"Insert\ndisc", {"Insert", "disc"}},
        {"Insert\rdisc", {"Insert", "disc"}},
        {"Insert\n\r\n\rdisc", {"Insert", "", "disc"}},
        {"Insert\r\n\r\ndisc", {"Insert", "", "disc"}},
        {"Insert\n\ndisc", {"Insert", "", "disc"}},
        {"Insert\r\rdisc", {"Insert", "", "disc"}},
        {"Insert\n\r\rdisc", {"Insert", "", "disc"}},
        {"\n\rdisc", {"", "disc"}},
        {"disc\n\r", {"disc", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts(c.text, 1000), c.lines) << testing::PrintToString(c.text);
}

TEST(MessageLayout, WrapsBetweenWordsAtTheWidth) {
    struct Case {
        const char* text;
        int width;
        Lines lines;
    };
    // At width 100 "aaaa bbbb" measures 90, and the next word would bring it to 140, so it moves
    // down. A word longer than a line starts on a new line before it is cut: "ab abcdefghijkl"
    // does not fill up the line of "ab".
    const Case cases[] = {
        {"aaaa bbbb cccc", 100, {"aaaa bbbb", "cccc"}},
        {"aaaaa bbbb", 100, {"aaaaa bbbb"}},                // exactly the width
        {"aaaa      bbbbbbbb", 100, {"aaaa", "bbbbbbbb"}},  // blanks at the break go
        {"  ab cd", 100, {"  ab cd"}},                      // opening blanks stay
        {"ab cd  ", 100, {"ab cd  "}},
        {"aaaa bbbbb ", 100, {"aaaa bbbbb"}},  // trailing blank past the edge
        {"abcdefghijklmnopqrstuvwxy", 100, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"ab abcdefghijkl", 100, {"ab", "abcdefghij", "kl"}},
        {"abc", 0, {"a", "b", "c"}},  // always one character a line
        {"abc", -5, {"a", "b", "c"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},  // never inside a character
        {"one two\nthree four five", 100, {"one two", "three four", "five"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(c.text, c.width), c.lines) << testing::PrintToString(c.text) << " at " << c.width;
    }
}

TEST(MessageLayout, TabsAdvanceToTheNextEighthColumn) {
    // The "a" takes column 0, so the tab fills columns 1 to 7 with seven blanks and "b" lands in
    // column 8.
    EXPECT_EQ(Texts("a\tb", 1000), Lines{"a       b"});
    EXPECT_EQ(Texts("\tx", 1000), Lines{"        x"});
    // Eight letters already end on a stop, so the tab goes on to column 16 instead of vanishing.
    EXPECT_EQ(Texts("abcdefgh\tz", 1000), Lines{"abcdefgh        z"});
    // The parentheses are needed because the preprocessor would split the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(Texts("ab\ncd\te", 1000), (Lines{"ab", "cd      e"}));  // columns count per line
    EXPECT_EQ(Texts("&&\tx", 1000), Lines{"&       x"});              // "&&" is one column
}

// An underline is a start in the shown text and a length in bytes, hence {0, 2} for the two-byte
// "\xC3\xA9". In "&&&x" the first two signs show one "&" at 0, and the third underlines the "x" at
// 1. A lone "&" at the end is dropped.
TEST(MessageLayout, AmpersandUnderlinesTheNextCharacter) {
    struct Case {
        const char* text;
        std::string shown;
        std::vector<Underline> underlines;
    };
    const Case cases[] = {
        {"a & b", "a  b", {{2, 1}}},  // the second blank is underlined
        {"&Retry", "Retry", {{0, 1}}},
        {"Save && go", "Save & go", {}},
        {"&&&x", "&x", {{1, 1}}},
        {"x&", "x", {}},
        {"&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", {{0, 2}}},
        {"&a &b", "a b", {{0, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<MessageLine> lines = LayoutMessage(c.text, 1000, kTenPerCharacter);
        // Must be an ASSERT, since the checks below read lines[0].
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines[0].text, c.shown) << c.text;
        EXPECT_EQ(lines[0].underlines, c.underlines) << c.text;
    }
}

// The underlined "c" is character 11 of the whole shown text but 1 of its own line: starts count
// from the line, not from the message.
TEST(MessageLayout, UnderlineFollowsItsCharacterOntoAWrappedLine) {
    const std::vector<MessageLine> lines = LayoutMessage("aaaa bbbb c&ccc", 100, kTenPerCharacter);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "cccc");
    EXPECT_EQ(lines[1].underlines, (std::vector<Underline>{{1, 1}}));
    EXPECT_TRUE(lines[0].underlines.empty());
}

TEST(MessageLayout, EmptyTextHasNoLines) { EXPECT_TRUE(LayoutMessage("", 100, kTenPerCharacter).empty()); }

TEST(MessageLayout, ManyLinesEachWithinTheWidth) {
    // Many lines of many words: every line holds at most the width.
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "word ";
    const std::vector<MessageLine> lines = LayoutMessage(text, 444, kTenPerCharacter);
    // The width holds 44 characters, which is nine words of four with eight blanks between them.
    // 2000 words make 222 full lines, and the two words left over need one more.
    EXPECT_EQ(lines.size(), 2000u / 9 + 1);
    for (const MessageLine& line : lines) EXPECT_LE(kTenPerCharacter(line.text), 444);
}

}  // namespace
}  // namespace autorun
