#include "platform/text/printable_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/trace.h"

namespace autorun {
namespace {

// Bytes a hostile medium may hold, and how a terminal gets to see them.
TEST(PrintableText, EscapesEveryControlAndEveryStrayByte) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", "plain Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC"},
        {"$PWD\\setup\\x1b", "$PWD\\setup\\x1b"},    // a backslash stays one
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},  // OSC 0: the terminal's title
        {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},        // CSI: clear the screen
        {"a\tb\rc\nd", "a\\tb\\rc\\nd"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"\xC2\x9B"
         "2J \xC2\x9D"
         "0;t\xC2\x9C \xC2\x85",
         "\\u009b2J \\u009d0;t\\u009c \\u0085"},  // C1 as characters
        {"\x9B"
         "2J",
         "\\x9b2J"},                                                                // C1 as a lone byte
        {"\xC0\x9B \xE0\x82\x9B", "\\xc0\\x9b \\xe0\\x82\\x9b"},                    // overlong forms
        {"\xED\xA0\x80 \xF4\x90\x80\x80", "\\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80"},  // surrogate, past U+10FFFF
        {"cut \xE6\x97", "cut \\xe6\\x97"},
        {"\xC2\xA0 \xC2", "\xC2\xA0 \\xc2"},  // U+00A0 is no control
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
    EXPECT_EQ(PrintableText("line 1\nline\x1b 2\r\n", true), "line 1\nline\\x1b 2\\r\n");
}

// JSON escapes what a terminal acts on, C1 and DEL included.
TEST(PrintableText, JsonEscapesTheSameControls) {
    EXPECT_EQ(JsonString("\x1b[2J\xC2\x9B"
                         "1m\x7f\xC2\xA0"),
              "\"\\u001b[2J\\u009b1m\\u007f\xC2\xA0\"");
}

}  // namespace
}  // namespace autorun
